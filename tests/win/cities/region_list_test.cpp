// The region-list dialog over the main window's region pane: reordering,
// hiding, the hot list and what survives a restart of the main window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "board/ui/listing_board.h"
#include "board_test_support.h"
#include "cities.h"
#include "cities/ui/city_list_box.h"
#include "cities/ui/region_list_dialog.h"
#include "controls/ui/gdiplus_include.h"
#include "controls/ui/png_image.h"
#include "controls/ui/win_text.h"
#include "main_window.h"
#include "store/sqlite_db.h"
#include "win/support/window_screenshot.h"

namespace {

using ygz::test::PumpUntil;

// Reads at most 127 characters of an item's text and narrows it for comparison with the UTF-8
// literals.
std::string Text(HWND tree, HTREEITEM item) {
  wchar_t text[128] = L"";
  TVITEMW data{};
  data.mask = TVIF_TEXT;
  data.hItem = item;
  data.pszText = text;
  data.cchTextMax = 128;
  TreeView_GetItem(tree, &data);
  return ygz::ui::Narrow(text);
}

// Searches top-level items only; null when no root item has that name.
HTREEITEM Top(HWND tree, const std::string& name) {
  for (HTREEITEM item = TreeView_GetRoot(tree); item; item = TreeView_GetNextSibling(tree, item)) {
    if (Text(tree, item) == name) return item;
  }
  return nullptr;
}

// The text of every list row, in order.
std::vector<std::string> Rows(HWND list) {
  std::vector<std::string> rows;
  for (int row = 0; row < ygz::ui::ListCount(list); ++row) rows.push_back(ygz::ui::ListRowText(list, row));
  return rows;
}

// Drags the tree item of a code as the mouse does: the tree's begin-drag
// notification, a move and the release at a point of the dialog.
void Drag(ygz::ui::RegionListDialog& dialog, std::int64_t code, POINT to) {
  HWND tree = GetDlgItem(dialog.Handle(), IDC_RL_TREE);
  NMTREEVIEWW drag{};
  drag.hdr.hwndFrom = tree;
  drag.hdr.idFrom = IDC_RL_TREE;
  drag.hdr.code = TVN_BEGINDRAGW;
  // The item is found by its code, and lParam carries the same code. Each SendMessageW returns
  // only after it is handled, so the drop is done when Drag returns.
  drag.itemNew.hItem = dialog.FindItem(tree, code);
  drag.itemNew.lParam = static_cast<LPARAM>(code);
  SendMessageW(dialog.Handle(), WM_NOTIFY, IDC_RL_TREE, reinterpret_cast<LPARAM>(&drag));
  // MK_LBUTTON marks the button as still held during the move.
  SendMessageW(dialog.Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
  SendMessageW(dialog.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
}

// The centre of a tree item's text in the dialog's client coordinates.
POINT ItemPoint(ygz::ui::RegionListDialog& dialog, std::int64_t code) {
  HWND tree = GetDlgItem(dialog.Handle(), IDC_RL_TREE);
  HTREEITEM item = dialog.FindItem(tree, code);
  // The item is scrolled into view first so its rect is on screen. TRUE asks for the text's rect
  // only. The point is then mapped from tree to dialog client coordinates, the ones Drag sends.
  TreeView_EnsureVisible(tree, item);
  RECT rect{};
  TreeView_GetItemRect(tree, item, &rect, TRUE);
  POINT at{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  MapWindowPoints(tree, dialog.Handle(), &at, 1);
  return at;
}

// Each test starts with a fresh main window built in SetUp.
class RegionListTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ygz::test::StartLoggedIn(env_));
    OpenBoard();
  }
  void OpenBoard() {
    ygz::ui::ListingBoardOptions options;
    options.screenWidth = 1024;
    // Workers are not started, so the board can be reset and rebuilt within a test.
    options.startWorkers = false;
    board_ = std::make_unique<ygz::ui::ListingBoard>(env_->App(), options);
    ASSERT_NE(board_->Create(), nullptr);
  }
  HWND MainTree() const { return GetDlgItem(board_->Handle(), IDC_REGION_TREE); }
  HWND MainHot() const { return GetDlgItem(board_->Handle(), IDC_HOT_REGIONS); }
  std::unique_ptr<ygz::ui::RegionListDialog> Open() {
    // The dialog gets the main window's tree and hot list, so OK can update them.
    auto dialog = std::make_unique<ygz::ui::RegionListDialog>(env_->MainDb(), MainTree(), MainHot());
    EXPECT_NE(dialog->Create(board_->Handle()), nullptr);
    ShowWindow(dialog->Handle(), SW_SHOW);
    return dialog;
  }
  // Reads one CityList column for an Id over its own connection; it gives -1 when the open fails
  // or there is no row. The column is bracketed because Index is an SQL keyword.
  std::int64_t Column(const char* column, std::int64_t code) {
    ygz::SqliteDb db;
    if (!db.Open(env_->MainDb())) return -1;
    const auto value = db.QueryScalar(std::string("SELECT [") + column + "] FROM CityList WHERE Id = ?", {ygz::SqlValue(code)});
    return value ? ygz::SqlValueToInt(*value) : -1;
  }
  void TearDown() override {
    board_.reset();
    env_.reset();
  }
  std::unique_ptr<ygz::test::BoardEnvironment> env_;
  std::unique_ptr<ygz::ui::ListingBoard> board_;
};

TEST_F(RegionListTest, DraggingACityToTheTopOfItsProvinceNumbersThemAndTheMainTreeShowsItFirst) {
  HTREEITEM henan = Top(MainTree(), "河南");
  ASSERT_NE(henan, nullptr);
  ASSERT_EQ(Text(MainTree(), TreeView_GetChild(MainTree(), henan)), "郑州");
  auto dialog = Open();
  // Both moves are refused before anything is dragged.
  EXPECT_FALSE(dialog->MoveRegion(4103, 1101)) << "a city of another province";
  EXPECT_FALSE(dialog->MoveRegion(41, 4101)) << "a region onto a city";
  HWND tree = GetDlgItem(dialog->Handle(), IDC_RL_TREE);
  // Expanding 河南 gives 4101's item a rect to drop on.
  TreeView_Expand(tree, dialog->FindItem(tree, 41), TVE_EXPAND);
  // Dropping 4103 on 4101 puts 洛阳 before 郑州 at the top of 河南, in both the tree and the preview.
  Drag(*dialog, 4103, ItemPoint(*dialog, 4101));
  EXPECT_EQ(Text(tree, TreeView_GetChild(tree, dialog->FindItem(tree, 41))), "洛阳");
  HWND preview = GetDlgItem(dialog->Handle(), IDC_RL_PREVIEW_TREE);
  EXPECT_EQ(Text(preview, TreeView_GetChild(preview, Top(preview, "河南"))), "洛阳");
  EXPECT_EQ(Column("Index", 4103), 0) << "stored only at OK";
  SendMessageW(dialog->Handle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  ASSERT_TRUE(dialog->Ended());

  henan = Top(MainTree(), "河南");
  ASSERT_NE(henan, nullptr);
  HTREEITEM first = TreeView_GetChild(MainTree(), henan);
  EXPECT_EQ(Text(MainTree(), first), "洛阳");
  EXPECT_EQ(Text(MainTree(), TreeView_GetNextSibling(MainTree(), first)), "郑州");
  // After OK the province is renumbered from 1, so 洛阳 is 1 and 郑州 is 2.
  EXPECT_EQ(Column("Index", 4103), 1);
  EXPECT_EQ(Column("Index", 4101), 2);
  // Every city of 河南 is numbered 1..n.
  ygz::SqliteDb db;
  ASSERT_TRUE(db.Open(env_->MainDb()));
  // With no zero index, MAX([Index]) equal to COUNT(*) means the numbers run up to n.
  EXPECT_EQ(ygz::SqlValueToInt(*db.QueryScalar("SELECT COUNT(*) FROM CityList WHERE Pid = 41 AND [Index] = 0")), 0);
  EXPECT_EQ(ygz::SqlValueToInt(*db.QueryScalar("SELECT MAX([Index]) - COUNT(*) FROM CityList WHERE Pid = 41")), 0);
}

TEST_F(RegionListTest, UncheckingARegionHidesItWithItsCitiesAndCheckingACityBringsItBack) {
  auto dialog = Open();
  HWND preview = GetDlgItem(dialog->Handle(), IDC_RL_PREVIEW_TREE);
  ASSERT_NE(Top(preview, "河南"), nullptr);
  // Unchecking the region hides it, and all its cities, from the preview.
  EXPECT_TRUE(dialog->ToggleShown(41));
  EXPECT_EQ(Top(preview, "河南"), nullptr);
  HWND tree = GetDlgItem(dialog->Handle(), IDC_RL_TREE);
  // Check states are read only after posted messages are pumped, because the dialog updates the
  // tree's check boxes through them.
  ASSERT_TRUE(ygz::test::PumpPosted());
  EXPECT_FALSE(TreeView_GetCheckState(tree, dialog->FindItem(tree, 41)));
  EXPECT_FALSE(TreeView_GetCheckState(tree, dialog->FindItem(tree, 4103)));
  // Unlike the order, visibility is already stored, before any OK.
  EXPECT_EQ(Column("IsDisplaying", 41), 0);
  EXPECT_EQ(Column("IsDisplaying", 4103), 0);
  // Stored at once: "X" keeps it, and the next build of the main tree hides 河南.
  SendMessageW(dialog->Handle(), WM_COMMAND, MAKEWPARAM(IDC_RL_CLOSE, BN_CLICKED), 0);
  ASSERT_TRUE(dialog->Ended());
  // Rebuilding the board reads the stored visibility, so 河南 no longer appears.
  board_.reset();
  OpenBoard();
  EXPECT_EQ(Top(MainTree(), "河南"), nullptr);

  dialog = Open();
  tree = GetDlgItem(dialog->Handle(), IDC_RL_TREE);
  // Checking one city of a hidden region shows the region again with only that city. 郑州 stays
  // hidden.
  EXPECT_TRUE(dialog->ToggleShown(4103));
  ASSERT_TRUE(ygz::test::PumpPosted());
  EXPECT_TRUE(TreeView_GetCheckState(tree, dialog->FindItem(tree, 41))) << "its region comes back";
  EXPECT_EQ(Column("IsDisplaying", 41), 1);
  EXPECT_EQ(Column("IsDisplaying", 4101), 0);
  preview = GetDlgItem(dialog->Handle(), IDC_RL_PREVIEW_TREE);
  HTREEITEM henan = Top(preview, "河南");
  ASSERT_NE(henan, nullptr);
  EXPECT_EQ(Text(preview, TreeView_GetChild(preview, henan)), "洛阳");
  EXPECT_EQ(TreeView_GetNextSibling(preview, TreeView_GetChild(preview, henan)), nullptr);
}

TEST_F(RegionListTest, HotRegionsTakeCitiesOnlyAndKeepTheirOrderAcrossARestart) {
  ygz::ui::GdiplusSession gdiplus;
  EXPECT_EQ(ygz::ui::ListCount(MainHot()), 0);
  EXPECT_TRUE(ygz::test::SaveScreenshot(board_->Handle(), "main_window_empty_hot_regions"));

  auto dialog = Open();
  HWND hot = GetDlgItem(dialog->Handle(), IDC_RL_HOT);
  HWND preview = GetDlgItem(dialog->Handle(), IDC_RL_PREVIEW_HOT);
  // -1 as the index appends at the end; an index places the row after that row.
  EXPECT_FALSE(dialog->DropOnHotList(41, -1)) << "a top-level region is refused";
  RECT hotRect{};
  GetWindowRect(hot, &hotRect);
  // Converts the hot list's screen rect to the dialog's client coordinates, the two corners as two
  // points.
  MapWindowPoints(nullptr, dialog->Handle(), reinterpret_cast<POINT*>(&hotRect), 2);
  const POINT overHot{hotRect.left + 10, hotRect.top + 10};
  // Item 13 is dragged and refused, so the hot list stays empty.
  Drag(*dialog, 13, overHot);
  EXPECT_EQ(ygz::ui::ListCount(hot), 0) << "a dragged region is not dropped on the hot list";
  Drag(*dialog, 4103, overHot);
  EXPECT_EQ(Rows(hot), std::vector<std::string>{"洛阳"});
  EXPECT_TRUE(dialog->DropOnHotList(4103, -1));
  EXPECT_TRUE(dialog->DropOnHotList(1101, -1));
  // Trace: [洛阳], then 北京 appended gives [洛阳, 北京], then 郑州 after row 0 gives [洛阳, 郑州, 北京]. The
  // repeated 洛阳 only selects row 0.
  EXPECT_TRUE(dialog->DropOnHotList(4101, 0));  // after the row under the pointer
  EXPECT_TRUE(dialog->DropOnHotList(4103, -1));  // already there: only selected
  EXPECT_EQ(Rows(hot), (std::vector<std::string>{"洛阳", "郑州", "北京"}));
  EXPECT_EQ(ygz::ui::ListSelection(hot), 0);
  // 置底 moves the selected row to the end.
  SendMessageW(dialog->Handle(), WM_COMMAND, MAKEWPARAM(IDC_RL_BOTTOM, BN_CLICKED), 0);
  // Row 0, 洛阳, moved to the end.
  EXPECT_EQ(Rows(hot), (std::vector<std::string>{"郑州", "北京", "洛阳"}));
  EXPECT_EQ(Rows(preview), Rows(hot));
  // The hover button deletes the row under the pointer, in the preview too.
  RECT row{};
  // Row 1 (北京) in the hot list's client coordinates, the ones HoverAt takes.
  SendMessageW(hot, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
  dialog->HotList().HoverAt(POINT{row.left + 5, row.top + 3});
  HWND button = dialog->HotList().Button();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(IsWindowVisible(button));
  RECT placed{};
  GetWindowRect(button, &placed);
  MapWindowPoints(nullptr, hot, reinterpret_cast<POINT*>(&placed), 2);
  // The delete button is aligned to the right edge of the hovered row.
  EXPECT_EQ(placed.right, row.right);
  EXPECT_TRUE(ygz::test::SaveScreenshot(dialog->Handle(), "region_list_dialog"));
  // The button's click reaches the hot list as WM_COMMAND with the button's handle and deletes 北京
  // from both lists.
  SendMessageW(hot, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  EXPECT_FALSE(IsWindowVisible(button));
  EXPECT_EQ(Rows(hot), (std::vector<std::string>{"郑州", "洛阳"}));
  EXPECT_EQ(Rows(preview), Rows(hot));
  // 北京 is put back after row 0, between 郑州 and 洛阳.
  EXPECT_TRUE(dialog->DropOnHotList(1101, 0));
  EXPECT_EQ(Rows(hot), (std::vector<std::string>{"郑州", "北京", "洛阳"}));

  SendMessageW(dialog->Handle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  ASSERT_TRUE(dialog->Ended());
  EXPECT_EQ(Rows(MainHot()), (std::vector<std::string>{"郑州", "北京", "洛阳"}));
  // Row data holds the city code, here 洛阳's 4103 in row 2.
  EXPECT_EQ(ygz::ui::ListRowData(MainHot(), 2), 4103);

  // A new main window on the same database shows the same list.
  board_.reset();
  OpenBoard();
  // The order and codes come back from the database in a new main window.
  EXPECT_EQ(Rows(MainHot()), (std::vector<std::string>{"郑州", "北京", "洛阳"}));
  EXPECT_EQ(ygz::ui::ListRowData(MainHot(), 0), 4101);
}

}  // namespace
