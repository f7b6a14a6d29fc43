// The address book and the add dialog on the databases of a client logged
// in as demo, against the ygz-service of the fixture (demo has 3 contacts
// there, ids 74 to 76).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "board_test_support.h"
#include "cities.h"
#include "cities/city_directory.h"
#include "cities/ui/city_list_box.h"
#include "contacts/address_book.h"
#include "contacts/ui/address_book_dialog.h"
#include "contacts/ui/contact_add_dialog.h"
#include "contacts_dialogs.h"
#include "controls/ui/background_tasks.h"
#include "controls/ui/png_image.h"
#include "controls/ui/win_text.h"
#include "win/support/window_screenshot.h"

namespace {

using ygz::test::BoardEnvironment;
using ygz::test::DialogAnswerer;
using ygz::test::PumpUntil;

// Collects the names of the dialog's rows in display order, so that a single expectation checks
// both which contacts are listed and their order.
std::vector<std::string> Names(const ygz::ui::AddressBookDialog& dialog) {
  std::vector<std::string> names;
  for (const ygz::Contact& c : dialog.Rows()) names.push_back(c.name);
  return names;
}

// Reads one list-view cell into a fixed buffer of 128 wide characters, so a longer text comes back
// cut short. The text is narrowed to UTF-8 so that it can be compared with the tests' narrow
// literals.
std::string Cell(HWND list, int row, int column) {
  wchar_t text[128] = L"";
  ListView_GetItemText(list, row, column, text, 128);
  return ygz::ui::Narrow(text);
}

// Sends the dialog the command a button click would send, straight to its window procedure. The
// button therefore does not need focus, and does not need to be visible or enabled.
void Click(HWND dialog, int id) { SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// A press and release of the left button at a point of a window.
void MouseClick(HWND window, POINT at, bool twice = false) {
  // Each message goes through SendMessageW and is handled before the call returns. When twice is
  // set, the double-click message follows the first press and release, which is the order Windows
  // itself uses for a double click.
  const LPARAM where = MAKELPARAM(at.x, at.y);
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, where);
  SendMessageW(window, WM_LBUTTONUP, 0, where);
  if (!twice) return;
  SendMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, where);
  SendMessageW(window, WM_LBUTTONUP, 0, where);
}

// The city field clicked, then in the pop-up that shows under it the
// province clicked and the city double-clicked, each scrolled into view as
// a user would; the pop-up is gone after.
void PickCity(HWND field, const std::string& province, const std::string& city) {
  // Clicking the middle of the client area, rather than its origin, keeps the point inside the
  // field whatever size the field has.
  RECT client{};
  GetClientRect(field, &client);
  MouseClick(field, POINT{client.right / 2, client.bottom / 2});
  // The pop-up is looked up by its title among all top-level windows.
  HWND popup = FindWindowW(nullptr, L"请选择城市");
  ASSERT_NE(popup, nullptr) << "the pop-up opens on the click";
  ASSERT_TRUE(IsWindowVisible(popup));
  RECT below{}, placed{};
  GetWindowRect(field, &below);
  GetWindowRect(popup, &placed);
  // In screen coordinates, the pop-up's top edge must equal the field's bottom edge, so it opens
  // directly under the field.
  EXPECT_EQ(placed.top, below.bottom);
  // Finds the first row whose text matches, scrolls it to the top of the list box and returns the
  // box with the centre of that row's rectangle. The point (-1, -1) means no row matched; callers
  // check for this through x.
  auto row = [popup](int list, const std::string& text) {
    HWND box = GetDlgItem(popup, list);
    for (int i = 0; i < ygz::ui::ListCount(box); ++i) {
      if (ygz::ui::ListRowText(box, i) != text) continue;
      // Without the scroll, a row below the visible area would report a rectangle outside the box,
      // and the click would land on nothing.
      SendMessageW(box, LB_SETTOPINDEX, static_cast<WPARAM>(i), 0);
      RECT r{};
      SendMessageW(box, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
      return std::make_pair(box, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    return std::make_pair(box, POINT{-1, -1});
  };
  const auto [provinces, provinceAt] = row(IDC_PICK_PROVINCES, province);
  ASSERT_GE(provinceAt.x, 0) << province;
  // The cities box is searched only after this click, because the assertion below expects the city
  // to be listed only once the province was clicked.
  MouseClick(provinces, provinceAt);
  const auto [cities, cityAt] = row(IDC_PICK_CITIES, city);
  ASSERT_GE(cityAt.x, 0) << city << " listed once " << province << " was clicked";
  // The double click on the city both chooses it and closes the pop-up, which the next check
  // expects.
  MouseClick(cities, cityAt, true);
  EXPECT_FALSE(IsWindow(popup));
  // The focus coming back to the field opens no second pop-up.
  PumpUntil([] { return false; }, 200);
  EXPECT_EQ(FindWindowW(nullptr, L"请选择城市"), nullptr);
}

class AddressBookDialogTest : public ::testing::Test {
 protected:
  // Each test starts from a logged-in client and resets the service, so demo's three known
  // contacts are back. It then downloads them into the main database, and the lambda names each
  // city code from that same database.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ygz::test::StartLoggedIn(env_));
    // The reset comes before the download so that changes made by an earlier test are not
    // downloaded again.
    env_->Control("POST", "reset");
    const std::string path = env_->MainDb();
    ASSERT_TRUE(ygz::DownloadAddressBook(*env_->App().NewRequestClient(), env_->App().Session().Snapshot(), path,
                                         [&path](const std::string& code) { return ygz::CityNameForCode(path, code); }));
  }
  // The dialog goes first, then background work is awaited, and only then the environment. Tasks
  // the dialog started may still use the client and its database.
  void TearDown() override {
    dialog_.reset();
    ygz::ui::WaitForBackgroundWork();
    env_.reset();
  }
  // Keeping the dialog in the fixture lets TearDown destroy it before the environment it was built
  // on.
  HWND Open() {
    dialog_ = std::make_unique<ygz::ui::AddressBookDialog>(env_->App(), env_->MainDb());
    HWND hwnd = dialog_->Create(nullptr);
    ShowWindow(hwnd, SW_SHOW);
    return hwnd;
  }
  // Opens the stored contacts of the logged-in user, so tests check what reached the database
  // rather than what the dialog shows.
  ygz::AddressBookStore Store() {
    return ygz::AddressBookStore(env_->MainDb(), static_cast<std::int64_t>(env_->App().Session().Snapshot().userID));
  }

  std::unique_ptr<BoardEnvironment> env_;
  std::unique_ptr<ygz::ui::AddressBookDialog> dialog_;
};

TEST_F(AddressBookDialogTest, ListsAndSearchesTheDownloadedContacts) {
  ygz::ui::GdiplusSession gdiplus;
  HWND window = Open();
  // Stored last entry first.
  EXPECT_EQ(Names(*dialog_), (std::vector<std::string>{"赵经理", "李师傅", "王立新"}));
  HWND list = GetDlgItem(window, IDC_ADDR_LIST);
  ASSERT_EQ(ListView_GetItemCount(list), 3);
  // Row 2 holds the first stored entry. Cells of the freshly opened list begin with a blank;
  // search results at the end of this test do not.
  EXPECT_EQ(Cell(list, 2, 1), " 王立新");
  EXPECT_EQ(Cell(list, 2, 2), " 洛阳通达货运部");

  // Selecting row 2 fills the detail fields with that contact, id 74.
  dialog_->SelectRow(2);
  EXPECT_EQ(dialog_->Selected(), 74);
  EXPECT_EQ(ygz::ui::GetWindowTextUtf8(GetDlgItem(window, IDC_ADDR_MOBILE)), "13803790002");
  EXPECT_EQ(ygz::ui::GetWindowTextUtf8(GetDlgItem(window, IDC_ADDR_CITY)), "洛阳");
  EXPECT_TRUE(ygz::test::SaveScreenshot(window, "address_book"));

  // The answerer closes message boxes shown over this window and records their texts, so a search
  // that finds nothing does not block the test.
  DialogAnswerer answers(GetCurrentThreadId(), {window});
  struct Case {
    const wchar_t* text;
    std::vector<std::string> names;
  };
  // Blank input brings back all three rows without a message. Only the two searches that match
  // nothing show one, hence exactly two texts below.
  const Case cases[] = {
      {L"新乡", {"赵经理"}},
      {L"1380379", {"王立新"}},
      {L"  ", {"赵经理", "李师傅", "王立新"}},
      {L"%", {}},  // a LIKE wildcard is searched for as itself
      {L"不存在", {}},
  };
  for (const Case& c : cases) {
    SetDlgItemTextW(window, IDC_ADDR_SEARCH_TEXT, c.text);
    Click(window, IDC_ADDR_SEARCH);
    EXPECT_EQ(Names(*dialog_), c.names) << ygz::ui::Narrow(c.text);
    EXPECT_EQ(ListView_GetItemCount(list), static_cast<int>(c.names.size()));
  }
  EXPECT_EQ(answers.Texts(), (std::vector<std::string>{"没有搜索到相关信息", "没有搜索到相关信息"}));
  // Enter in the search field searches (the window stays); search
  // results carry no leading blank.
  SetDlgItemTextW(window, IDC_ADDR_SEARCH_TEXT, L"赵");
  SetFocus(GetDlgItem(window, IDC_ADDR_SEARCH_TEXT));
  // With the focus in the search field, the OK command is handled as a search, and the dialog does
  // not end.
  SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_ADDR_OK, BN_CLICKED), 0);
  EXPECT_FALSE(dialog_->Ended());
  EXPECT_EQ(Names(*dialog_), (std::vector<std::string>{"赵经理"}));
  EXPECT_EQ(Cell(list, 0, 1), "赵经理");
}

TEST_F(AddressBookDialogTest, EditsOnlyAfterTheChecksAndReportsSuccessOnlyWhenTheRowChanged) {
  HWND window = Open();
  DialogAnswerer answers(GetCurrentThreadId(), {window});
  // With no row selected, Edit and Save are each refused with their own message, and edit mode is
  // not entered.
  Click(window, IDC_ADDR_EDIT);
  Click(window, IDC_ADDR_SAVE);
  EXPECT_FALSE(dialog_->Editing());
  EXPECT_EQ(answers.Texts(), (std::vector<std::string>{"无可编辑的内容！", "不允许修改！"}));

  // Row 0 is the newest entry.
  dialog_->SelectRow(0);  // 赵经理, 76
  Click(window, IDC_ADDR_EDIT);
  ASSERT_TRUE(dialog_->Editing());
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, IDC_ADDR_SAVE)));
  answers.Clear();
  struct Refusal {
    int field;
    const wchar_t* text;
    std::string message;
  };
  const Refusal refusals[] = {
      {IDC_ADDR_NAME, L"", "姓名不能为空！"},
      {IDC_ADDR_CITY, L"", "所在城市不能为空!"},
      {IDC_ADDR_MOBILE, L"1370037301", "电话号码输入不正确!"},
      {IDC_ADDR_MOBILE, L"137003730123", "电话号码输入不正确!"},
      {IDC_ADDR_EMAIL, L"zhao@example", "Email格式不正确！"},
  };
  // Each bad value is typed in and saved, then the field's earlier text is put back. Each refusal
  // thus fails exactly one check while the rest of the form stays valid. For example, both ten and
  // twelve digits are refused for the mobile.
  for (const Refusal& r : refusals) {
    wchar_t before[128] = L"";
    GetDlgItemTextW(window, r.field, before, 128);
    SetDlgItemTextW(window, r.field, r.text);
    Click(window, IDC_ADDR_SAVE);
    SetDlgItemTextW(window, r.field, before);
  }
  std::vector<std::string> expected;
  for (const Refusal& r : refusals) expected.push_back(r.message);
  EXPECT_EQ(answers.Texts(), expected);
  // While any check failed, no change request ("27") reached the service.
  EXPECT_TRUE(env_->Requests("27").empty());

  answers.Clear();
  // The apostrophe checks that the company is stored exactly as typed.
  SetDlgItemTextW(window, IDC_ADDR_COMPANY, L"新乡宏达物流's");
  SetDlgItemTextW(window, IDC_ADDR_MOBILE, L"13700373999");
  Click(window, IDC_ADDR_SAVE);
  // The save runs in the background: Busy is true right after the click, and the test pumps
  // messages until it clears.
  EXPECT_TRUE(dialog_->Busy());
  ASSERT_TRUE(PumpUntil([&] { return !dialog_->Busy(); }));
  EXPECT_EQ(answers.Texts(), (std::vector<std::string>{"修改成功！！"}));
  const auto changed = Store().Find(76);
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->company, "新乡宏达物流's");
  EXPECT_EQ(changed->mobile, "13700373999");
  EXPECT_EQ(dialog_->Selected(), 0);
  EXPECT_FALSE(dialog_->Editing());
  // Exactly one "27" request went out. It carries the contact's id 76, an empty URL member and the
  // city's name.
  const auto sent = env_->Requests("27");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["addressId"].asInt64(), 76);
  EXPECT_EQ(sent[0]["URL"].asString(), "");
  EXPECT_EQ(sent[0]["nowLocationName"].asString(), "新乡");

}

TEST_F(AddressBookDialogTest, ChangeRefusedByTheServiceLeavesTheRowAsItWas) {
  // A row the service does not know (not demo's there): it refuses.
  ygz::Contact stray;
  stray.addressBookId = 999;
  stray.name = "钱";
  stray.mobile = "13900000000";
  stray.city = "郑州";
  ASSERT_TRUE(Store().Insert(stray));
  HWND window = Open();
  DialogAnswerer second(GetCurrentThreadId(), {window});
  dialog_->SelectRow(static_cast<int>(dialog_->Rows().size()) - 1);
  ASSERT_EQ(dialog_->Selected(), 999);
  Click(window, IDC_ADDR_EDIT);
  SetDlgItemTextW(window, IDC_ADDR_NAME, L"钱老板");
  Click(window, IDC_ADDR_SAVE);
  ASSERT_TRUE(PumpUntil([&] { return !dialog_->Busy(); }));
  EXPECT_EQ(second.Texts(), (std::vector<std::string>{"修改失败！！"}));
  // After the refusal, the stored name is still the old one: the local row changes only once the
  // service agreed.
  EXPECT_EQ(Store().Find(999)->name, "钱");
}

TEST_F(AddressBookDialogTest, EditModeTakesTheCityFromThePopUpAndSavesIt) {
  ygz::ui::GdiplusSession gdiplus;
  HWND window = Open();
  dialog_->SelectRow(2);  // 王立新, 74, 洛阳
  HWND city = GetDlgItem(window, IDC_ADDR_CITY);
  // Not editing: the field opens nothing.
  SetFocus(GetDlgItem(window, IDC_ADDR_NAME));
  RECT client{};
  GetClientRect(city, &client);
  MouseClick(city, POINT{client.right / 2, client.bottom / 2});
  EXPECT_EQ(FindWindowW(nullptr, L"请选择城市"), nullptr);
  SetFocus(GetDlgItem(window, IDC_ADDR_NAME));
  Click(window, IDC_ADDR_EDIT);
  ASSERT_TRUE(dialog_->Editing());
  ASSERT_NO_FATAL_FAILURE(PickCity(city, "河南", "新乡"));
  EXPECT_EQ(ygz::ui::GetWindowTextUtf8(city), "新乡");
  // Picked again after leaving the field: the pop-up comes every time.
  SetFocus(GetDlgItem(window, IDC_ADDR_NAME));
  ASSERT_NO_FATAL_FAILURE(PickCity(city, "河南", "开封"));
  EXPECT_EQ(ygz::ui::GetWindowTextUtf8(city), "开封");
  DialogAnswerer answers(GetCurrentThreadId(), {window});
  Click(window, IDC_ADDR_SAVE);
  ASSERT_TRUE(PumpUntil([&] { return !dialog_->Busy(); }));
  EXPECT_EQ(answers.Texts(), (std::vector<std::string>{"修改成功！！"}));
  EXPECT_EQ(Store().Find(74)->city, "开封");
  const auto sent = env_->Requests("27");
  ASSERT_EQ(sent.size(), 1u);
  // The request carries the picked city's code as a number, not only its name.
  EXPECT_EQ(sent[0]["nowLocation"].asInt64(), 4102);
}

TEST_F(AddressBookDialogTest, DeletesAfterTheServiceAgreed) {
  HWND window = Open();
  DialogAnswerer answers(GetCurrentThreadId(), {window});
  // Delete without a selection only shows a message. The confirmation is then answered with
  // Cancel, so no "28" request is sent, and after that with OK.
  Click(window, IDC_ADDR_DELETE);
  EXPECT_EQ(answers.Texts(), (std::vector<std::string>{"没有选择要删除的内容！"}));
  answers.Clear();
  answers.Answer(IDCANCEL);
  dialog_->SelectRow(1);  // 李师傅, 75
  Click(window, IDC_ADDR_DELETE);
  EXPECT_TRUE(env_->Requests("28").empty());
  answers.Answer(IDOK);
  Click(window, IDC_ADDR_DELETE);
  ASSERT_TRUE(PumpUntil([&] { return !dialog_->Busy(); }));
  // Two confirmation texts are expected: one for the cancelled attempt and one for the accepted
  // attempt.
  EXPECT_EQ(answers.Texts(), (std::vector<std::string>{"您是否确认删除？", "您是否确认删除？"}));
  // After the service agreed, the row has left both the list and the store.
  EXPECT_EQ(Names(*dialog_), (std::vector<std::string>{"赵经理", "王立新"}));
  EXPECT_FALSE(Store().Find(75));
  ASSERT_EQ(env_->Requests("28").size(), 1u);
  EXPECT_EQ(env_->Requests("28")[0]["addressId"].asInt64(), 75);
}

TEST_F(AddressBookDialogTest, AddDialogChecksThenStoresTheServicesId) {
  ygz::ui::GdiplusSession gdiplus;
  ygz::ui::ContactAddDialog add(env_->App(), env_->MainDb());
  HWND window = add.Create(nullptr);
  ShowWindow(window, SW_SHOW);
  // The answerer is held by pointer so it can be dropped while the city pop-up is used, and then
  // made anew.
  auto answers = std::make_unique<DialogAnswerer>(GetCurrentThreadId(), std::set<HWND>{window});
  // Four OK clicks, each made after one more field was filled in validly, draw the four refusals
  // in the order the dialog checks them: name, mobile, email, city.
  Click(window, IDOK);
  SetDlgItemTextW(window, IDC_ADDR_NAME, L"孙'师傅");
  SetDlgItemTextW(window, IDC_ADDR_MOBILE, L"1360000000");
  Click(window, IDOK);
  SetDlgItemTextW(window, IDC_ADDR_MOBILE, L"13600000001");
  SetDlgItemTextW(window, IDC_ADDR_EMAIL, L"sun@");
  Click(window, IDOK);
  SetDlgItemTextW(window, IDC_ADDR_EMAIL, L"sun@example.test");
  Click(window, IDOK);
  EXPECT_EQ(answers->Texts(), (std::vector<std::string>{"姓名不能为空！", "电话号码输入不为空或格式不正确",
                                                        "Email格式不正确！", "所在城市不能为空"}));
  // The city comes from the pop-up (the answerer would answer it too).
  answers.reset();
  ASSERT_NO_FATAL_FAILURE(PickCity(GetDlgItem(window, IDC_ADDR_ADD_CITY), "河南", "郑州"));
  EXPECT_EQ(ygz::ui::GetWindowTextUtf8(GetDlgItem(window, IDC_ADDR_ADD_CITY)), "郑州");
  SetDlgItemTextW(window, IDC_ADDR_COMPANY, L"孙记运输");
  EXPECT_TRUE(ygz::test::SaveScreenshot(window, "contact_add"));
  answers = std::make_unique<DialogAnswerer>(GetCurrentThreadId(), std::set<HWND>{window});
  Click(window, IDOK);
  // Sending is true right after OK. The dialog ends with result 1 once the service has answered.
  EXPECT_TRUE(add.Sending());
  ASSERT_TRUE(PumpUntil([&] { return add.Ended(); }));
  EXPECT_EQ(add.Result(), 1);
  EXPECT_EQ(answers->Texts(), (std::vector<std::string>{"添加成功！"}));
  // The new row is found under id 77, the id after demo's fixture contacts 74 to 76, which the
  // test name says comes from the service.
  const auto stored = Store().Find(77);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->name, "孙'师傅");
  EXPECT_EQ(stored->city, "郑州");
  EXPECT_EQ(stored->email, "sun@example.test");  // typed texts get no line feed
  EXPECT_EQ(stored->friendId, 0);
  const auto sent = env_->Requests("27");
  ASSERT_EQ(sent.size(), 1u);
  // A new contact is sent with an empty addressId, because it has no id yet.
  EXPECT_EQ(sent[0]["addressId"].asString(), "");
  EXPECT_EQ(sent[0]["url"].asString(), "");
  EXPECT_EQ(sent[0]["nowLocation"].asInt64(), 4101);
}

}  // namespace
