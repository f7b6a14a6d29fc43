// The place picker and the start-city picker: county entries, the limits at
// OK, the names and codes handed back, a click outside.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "board_test_support.h"
#include "cities.h"
#include "cities/ui/city_list_box.h"
#include "cities/ui/place_picker_dialog.h"
#include "controls/ui/gdiplus_include.h"
#include "controls/ui/png_image.h"
#include "store/store_settings.h"
#include "win/support/window_screenshot.h"

namespace {

using ygz::test::DialogAnswerer;

// Only the logged-in environment is shared. Each test builds its own pickers on the main database.
class PlacePickerTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ygz::test::StartLoggedIn(env_));
  }

  // Creates the picker with no owner and shows it, so clicks and screenshots act on a visible
  // dialog.
  std::unique_ptr<ygz::ui::PlacePickerDialog> Open(ygz::ui::PlacePickerOptions options) {
    auto picker = std::make_unique<ygz::ui::PlacePickerDialog>(env_->MainDb(), std::move(options));
    EXPECT_NE(picker->Create(nullptr), nullptr);
    ShowWindow(picker->Handle(), SW_SHOW);
    return picker;
  }

  // Linear search by row text; it gives -1 when absent.
  static int FindRow(HWND list, const std::string& text) {
    for (int row = 0; row < ygz::ui::ListCount(list); ++row) {
      if (ygz::ui::ListRowText(list, row) == text) return row;
    }
    return -1;
  }

  // LB_SETCURSEL sends no notification, so the one the list would send to the dialog is sent by
  // hand.
  static void Select(HWND dialog, int list, const std::string& text, int notification) {
    HWND box = GetDlgItem(dialog, list);
    const int row = FindRow(box, text);
    ASSERT_GE(row, 0) << text;
    SendMessageW(box, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(list, notification), reinterpret_cast<LPARAM>(box));
  }

  // Sends a button click as WM_COMMAND with a null control handle.
  static void Command(HWND dialog, int id) { SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

  // The chosen places, in list order.
  static std::vector<std::string> Chosen(HWND dialog) {
    std::vector<std::string> rows;
    HWND list = GetDlgItem(dialog, IDC_PICK_CHOSEN);
    for (int row = 0; row < ygz::ui::ListCount(list); ++row) rows.push_back(ygz::ui::ListRowText(list, row));
    return rows;
  }

  // Adds whole provinces' cities until more than count are chosen, then
  // removes the last ones down to count.
  static void ChooseCities(HWND dialog, std::size_t count) {
    // Stops adding provinces as soon as more than count are chosen. If all four together stay at
    // or below count, the final assertion fails.
    for (const char* province : {"河南", "河北", "山东", "江苏"}) {
      if (Chosen(dialog).size() > count) break;
      Select(dialog, IDC_PICK_PROVINCES, province, LBN_SELCHANGE);
      Command(dialog, IDC_PICK_ALL_CITIES);
    }
    HWND list = GetDlgItem(dialog, IDC_PICK_CHOSEN);
    // Removes the last row each time, so the kept rows are the earliest added.
    while (Chosen(dialog).size() > count) {
      SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(ygz::ui::ListCount(list) - 1), 0);
      Command(dialog, IDC_PICK_REMOVE);
    }
    ASSERT_EQ(Chosen(dialog).size(), count);
  }

  std::unique_ptr<ygz::test::BoardEnvironment> env_;
};

TEST_F(PlacePickerTest, CountyEntriesCarryTheirCodesAndPrefixesAreRefused) {
  ygz::ui::GdiplusSession gdiplus;
  auto picker = Open({});
  HWND dialog = picker->Handle();
  EXPECT_EQ(ygz::ui::ListRowText(GetDlgItem(dialog, IDC_PICK_PROVINCES), 0), "北京");
  Select(dialog, IDC_PICK_PROVINCES, "河南", LBN_SELCHANGE);
  Select(dialog, IDC_PICK_CITIES, "郑州", LBN_SELCHANGE);
  Select(dialog, IDC_PICK_COUNTIES, "金水区", LBN_SELCHANGE);
  // The county row carries its own code, not its city's.
  Command(dialog, IDC_PICK_ADD);  // a county was selected last: the county entry
  Select(dialog, IDC_PICK_CITIES, "郑州", LBN_DBLCLK);  // refused: 郑州金水区 begins with it
  Select(dialog, IDC_PICK_CITIES, "洛阳", LBN_SELCHANGE);
  Select(dialog, IDC_PICK_CITIES, "洛阳", LBN_DBLCLK);
  // The list keeps the order in which places were added.
  EXPECT_EQ(Chosen(dialog), (std::vector<std::string>{"郑州金水区", "洛阳"}));
  // Row data holds the place's code, and the county row keeps its full code.
  EXPECT_EQ(ygz::ui::ListRowData(GetDlgItem(dialog, IDC_PICK_CHOSEN), 0), 410105);
  wchar_t count[16] = L"";
  GetDlgItemTextW(dialog, IDC_PICK_COUNT, count, 16);
  // The count label shows how many places are chosen.
  EXPECT_STREQ(count, L"2");
  EXPECT_TRUE(ygz::test::SaveScreenshot(dialog, "place_picker"));

  // Esc removes the selected chosen place and leaves the picker open.
  SendMessageW(GetDlgItem(dialog, IDC_PICK_CHOSEN), LB_SETCURSEL, 1, 0);
  // IDCANCEL is the command Esc produces in a dialog. Here it removes row 1, 洛阳, instead of
  // closing.
  Command(dialog, IDCANCEL);
  EXPECT_EQ(Chosen(dialog), std::vector<std::string>{"郑州金水区"});
  EXPECT_FALSE(picker->Ended());
  Command(dialog, IDOK);
  ASSERT_TRUE(picker->Ended());
  // Pick holds a value only after OK is accepted.
  ASSERT_TRUE(picker->Pick());
  EXPECT_EQ(picker->Pick()->NamesText(), "郑州金水区");
  EXPECT_EQ(picker->Pick()->CodesText(), "410105");
}

TEST_F(PlacePickerTest, MoreThanTheLimitAtOkIsRefusedAndTheLimitIsAccepted) {
  auto picker = Open({});
  HWND dialog = picker->Handle();
  // 41 places against the limit of 40 named in the refusal.
  ChooseCities(dialog, 41);
  // Collects the texts of message boxes raised on this thread, so the box shown at OK does not
  // block the test.
  DialogAnswerer answers(GetCurrentThreadId(), {dialog});
  Command(dialog, IDOK);
  EXPECT_EQ(answers.Texts(), std::vector<std::string>{"目的地最多可选40个，谢谢！"});
  EXPECT_FALSE(picker->Ended()) << "the picker stays open";
  EXPECT_FALSE(picker->Pick()) << "nothing handed back past the limit";

  HWND list = GetDlgItem(dialog, IDC_PICK_CHOSEN);
  // Removing the first row brings the list down to the limit. shown and codes are read afterwards
  // so index i lines up with Pick.
  SendMessageW(list, LB_SETCURSEL, 0, 0);
  Command(dialog, IDC_PICK_REMOVE);
  const std::vector<std::string> shown = Chosen(dialog);
  std::vector<std::int64_t> codes;
  for (int row = 0; row < ygz::ui::ListCount(list); ++row) codes.push_back(ygz::ui::ListRowData(list, row));
  Command(dialog, IDOK);
  ASSERT_TRUE(picker->Ended());
  ASSERT_TRUE(picker->Pick());
  const auto& places = picker->Pick()->places;
  ASSERT_EQ(places.size(), 40u);
  for (std::size_t i = 0; i < places.size(); ++i) {
    EXPECT_EQ(places[i].name, shown[i]);
    ASSERT_TRUE(places[i].code) << "a city chosen by 市全选 keeps its code";
    EXPECT_EQ(*places[i].code, codes[i]);
  }
  // The accepted OK raised no second message.
  EXPECT_EQ(answers.Texts().size(), 1u);
}

TEST_F(PlacePickerTest, StartCitiesStopAtFiveAndAClickOutsideHandsNothingBack) {
  auto picker = std::make_unique<ygz::ui::StartCityDialog>(env_->MainDb(), ygz::ui::PlacePickerOptions{});
  ASSERT_NE(picker->Create(nullptr), nullptr);
  HWND dialog = picker->Handle();
  wchar_t title[32] = L"";
  GetWindowTextW(dialog, title, 32);
  EXPECT_STREQ(title, L"出发城市");
  // Six start cities, one over the limit of 5.
  ChooseCities(dialog, 6);
  DialogAnswerer answers(GetCurrentThreadId(), {dialog});
  Command(dialog, IDOK);
  EXPECT_EQ(answers.Texts(), std::vector<std::string>{"出发地最多可选5个，谢谢！"});
  EXPECT_FALSE(picker->Ended());
  // A click outside leaves without a choice: the six never reach the caller.
  SendMessageW(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-20, -20));
  EXPECT_TRUE(picker->Ended());
  EXPECT_FALSE(picker->Pick());

  // Preloaded places come back with their codes; a free text has none.
  ygz::ui::PlacePickerOptions preload;
  // Both preloaded places come without codes. 洛阳 gets 4103 when picked, while the county text
  // keeps none.
  preload.preload = {{"洛阳", std::nullopt}, {"郑州金水区", std::nullopt}};
  auto second = Open(preload);
  EXPECT_EQ(Chosen(second->Handle()), (std::vector<std::string>{"洛阳", "郑州金水区"}));
  Command(second->Handle(), IDOK);
  ASSERT_TRUE(second->Pick());
  EXPECT_EQ(second->Pick()->places[0].code, std::optional<std::int64_t>(4103));
  EXPECT_EQ(second->Pick()->places[1].code, std::nullopt);
  // A missing code is written as 0 in CodesText.
  EXPECT_EQ(second->Pick()->CodesText(), "4103,0");
}

}  // namespace
