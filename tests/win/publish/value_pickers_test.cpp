// The grid and list pickers on a real database: values typed from cells,
// the delete-back button, double-click, user phrases, ticked remarks and a
// click outside. A screenshot of the goods-type grid.
#include <windows.h>
#include <commctrl.h>

#include "controls/ui/gdiplus_include.h"
#include "controls/ui/png_image.h"
#include "controls/ui/popup_frame.h"
#include "controls/ui/win_text.h"
#include "publish.h"
#include "publish/ui/value_grid.h"
#include "publish/ui/value_pickers.h"
#include "publish_test_support.h"
#include "win/support/window_screenshot.h"

namespace {

using ygz::PickerMode;
using ygz::ui::GridPicker;
using ygz::ui::ValueGrid;

class ValuePickersTest : public ygz::test::PublishTest {
 protected:
  // Anchors the picker at the field rectangle {200,180,260,200}, checks that a window was created
  // and shows it; the caller owns the picker, so it stays open until the pointer goes out of
  // scope.
  std::unique_ptr<GridPicker> OpenGrid(PickerMode mode) {
    auto picker = std::make_unique<GridPicker>(env_->MainDb(), mode, RECT{200, 180, 260, 200});
    EXPECT_NE(picker->Create(nullptr), nullptr);
    ShowWindow(picker->Handle(), SW_SHOW);
    return picker;
  }
  // Finds the grid child by its control id and maps that window handle back to its ValueGrid
  // object.
  static ValueGrid& Grid(GridPicker& picker) { return *ValueGrid::FromHandle(GetDlgItem(picker.Handle(), IDC_PICKER_GRID)); }
  // Makes the first cell whose text equals value current, then sends the picker the WM_COMMAND a
  // grid notification carries, with code choosing click or double-click; a missing value fails the
  // assertion and returns from this helper only.
  static void Click(GridPicker& picker, const std::string& value, WORD code = ValueGrid::kCellClicked) {
    ValueGrid& grid = Grid(picker);
    const auto& values = grid.Values();
    const auto at = std::find(values.begin(), values.end(), value);
    ASSERT_NE(at, values.end()) << value;
    grid.SetCurrent(static_cast<int>(at - values.begin()));
    SendMessageW(picker.Handle(), WM_COMMAND, MAKEWPARAM(IDC_PICKER_GRID, code), 0);
  }
  static std::string Edit(GridPicker& picker) {
    return ygz::ui::GetWindowTextUtf8(GetDlgItem(picker.Handle(), IDC_PICKER_EDIT));
  }
};

TEST_F(ValuePickersTest, QuantitiesAreTypedFromCellsAndLengthsReplaceEachOther) {
  auto quantity = OpenGrid(PickerMode::Quantity);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(quantity->Handle(), IDC_PICKER_GROUP)));
  // Each click appends its digit to the edit, so "1", "2", "0" build "120".
  for (const char* digit : {"1", "2", "0"}) Click(*quantity, digit);
  EXPECT_EQ(Edit(*quantity), "120");
  Command(quantity->Handle(), IDC_PICKER_BUTTON);  // delete-back
  EXPECT_EQ(Edit(*quantity), "12");
  Command(quantity->Handle(), IDOK);
  EXPECT_TRUE(quantity->Ended());
  EXPECT_EQ(quantity->Value(), "12");

  // For lengths a click replaces the edit's value instead of appending, so "9.6" then "13" leaves
  // "13".
  auto length = OpenGrid(PickerMode::VehicleLength);
  Click(*length, "9.6");
  Click(*length, "13");
  Command(length->Handle(), IDOK);
  EXPECT_EQ(length->Value(), "13");

  // OK with no cell clicked gives an empty value.
  auto untouched = OpenGrid(PickerMode::VehicleCount);
  Command(untouched->Handle(), IDOK);
  EXPECT_EQ(untouched->Value(), "") << "nothing selected";
}

TEST_F(ValuePickersTest, GoodsTypesPickByDoubleClickAndTakeUserPhrases) {
  // GDI+ stays started for the whole test, around the screenshot.
  ygz::ui::GdiplusSession gdiplus;
  auto goods = OpenGrid(PickerMode::GoodsType);
  // Text typed in the edit and then the button adds it as a phrase at the end of the grid and
  // empties the edit.
  SetWindowTextW(GetDlgItem(goods->Handle(), IDC_PICKER_EDIT), L"种子");
  Command(goods->Handle(), IDC_PICKER_BUTTON);
  EXPECT_EQ(Grid(*goods).Values().back(), "种子");
  EXPECT_EQ(Edit(*goods), "");
  UpdateWindow(goods->Handle());
  EXPECT_TRUE(ygz::test::SaveScreenshot(goods->Handle(), "grid_picker"));
  // The arrow keys move the current cell.
  Grid(*goods).SetCurrent(0);
  // Down from cell 0 moves one row, which is kColumns cells further on.
  SendMessageW(GetDlgItem(goods->Handle(), IDC_PICKER_GRID), WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(Grid(*goods).Current(), ValueGrid::kColumns);
  // A double-click ends the picker with that cell's value, with no OK needed.
  Click(*goods, "钢材", ValueGrid::kCellDoubleClicked);
  EXPECT_TRUE(goods->Ended());
  EXPECT_EQ(goods->Value(), "钢材");

  // A new picker reads its values from the database again, so the phrase added above still shows.
  auto again = OpenGrid(PickerMode::GoodsType);
  EXPECT_EQ(Grid(*again).Values().back(), "种子") << "kept in the table";
  Click(*again, "钢材");
  Command(again->Handle(), IDOK);
  EXPECT_EQ(again->Value(), "钢材");
}

TEST_F(ValuePickersTest, RemarksAreTheTickedRowsAndAClickOutsideChoosesNothing) {
  ygz::ui::ListPicker remarks(env_->MainDb(), RECT{200, 180, 260, 200});
  ASSERT_NE(remarks.Create(nullptr), nullptr);
  HWND list = GetDlgItem(remarks.Handle(), IDC_PICKER_LIST);
  const int rows = ListView_GetItemCount(list);
  ASSERT_GT(rows, 0);
  int ticked = 0;
  for (int row = 0; row < rows; ++row) {
    // The zeroed 64-character buffer with at most 63 read keeps the text terminated.
    wchar_t text[64] = {};
    ListView_GetItemText(list, row, 0, text, 63);
    const std::wstring phrase = text;
    if (phrase == L"三不超" || phrase == L"请打手机") {
      ListView_SetCheckState(list, row, TRUE);
      ++ticked;
    }
  }
  ASSERT_EQ(ticked, 2);
  Command(remarks.Handle(), IDOK);
  // The value joins the ticked phrases in row order, each followed by a space, hence the trailing
  // space.
  EXPECT_EQ(remarks.Value(), "三不超 请打手机 ");

  auto outside = OpenGrid(PickerMode::Unit);
  Click(*outside, "吨");
  // The point (-30,-30) in client coordinates is packed as 16-bit words and lies outside the
  // picker; the picker ends with an empty value even though a cell was clicked.
  SendMessageW(outside->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(-30), static_cast<WORD>(-30)));
  EXPECT_TRUE(outside->Ended());
  EXPECT_EQ(outside->Value(), "");
}

// Opened for a field at the bottom-right corner of the work area, each
// picker opens above the field, moved left to lie whole on the work area,
// keeps square corners with the painted frame and has the drop-shadow class.
TEST_F(ValuePickersTest, PopUpsAreFramedAndStayWholeOnTheWorkArea) {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // A 60×24 field placed 20 pixels in from the work area's right and bottom edges, so a picker
  // opened below it could not fit.
  const RECT field{work.right - 80, work.bottom - 44, work.right - 20, work.bottom - 20};
  const POINT corner{field.left, field.bottom};
  GridPicker grid(env_->MainDb(), PickerMode::GoodsType, field);
  ygz::ui::ListPicker list(env_->MainDb(), field);
  // Both picker kinds go through DialogBase so that each gets the same placement and frame checks.
  for (ygz::ui::DialogBase* picker : {static_cast<ygz::ui::DialogBase*>(&grid), static_cast<ygz::ui::DialogBase*>(&list)}) {
    HWND window = picker->Create(nullptr);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOW);
    // Screen pixels are read below, so painting must have finished first.
    ASSERT_TRUE(ygz::test::WaitForSettledPicture(window));
    RECT placed{};
    GetWindowRect(window, &placed);
    EXPECT_GE(placed.left, work.left);
    EXPECT_GE(placed.top, work.top);
    EXPECT_LE(placed.right, work.right);
    EXPECT_LE(placed.bottom, work.bottom);
    EXPECT_LT(placed.left, corner.x) << "moved left to fit";
    EXPECT_EQ(placed.bottom, field.top) << "opens above the field, leaving it in sight";
    EXPECT_NE(GetClassLongPtrW(window, GCL_STYLE) & CS_DROPSHADOW, 0u);
    HDC screen = GetDC(nullptr);
    // The four corners and the middle of the bottom edge; right and bottom are exclusive in a
    // RECT, hence the minus 1.
    const POINT frame[] = {{placed.left, placed.top},
                           {placed.right - 1, placed.top},
                           {placed.left, placed.bottom - 1},
                           {placed.right - 1, placed.bottom - 1},
                           {(placed.left + placed.right) / 2, placed.bottom - 1}};
    for (const POINT& at : frame) {
      EXPECT_EQ(GetPixel(screen, at.x, at.y), ygz::ui::kPopupFrameColour) << at.x << "," << at.y;
    }
    ReleaseDC(nullptr, screen);
    // Each picker is closed before the next one is created.
    picker->End(IDCANCEL);
  }
}

}  // namespace
