// "拨打", "复制" and "导出" of the address book on the databases of a client
// logged in as demo: what reaches the shell (through its seam, which
// records), what reaches the real clipboard, and the CSV file written through
// the save dialog's seam, byte for byte against its fixture.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

#include "base/export_file_name.h"
#include "board_test_support.h"
#include "contacts/address_book.h"
#include "contacts/ui/address_book_dialog.h"
#include "contacts/ui/phone_actions.h"
#include "contacts_dialogs.h"
#include "controls/ui/background_tasks.h"
#include "controls/ui/clipboard_text.h"
#include "controls/ui/csv_export.h"
#include "controls/ui/shell_open.h"
#include "controls/ui/win_text.h"
#include "support/temp_dir.h"

namespace {

using ygz::test::BoardEnvironment;
using ygz::test::DialogAnswerer;

void Click(HWND dialog, int id) { SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

std::string ClipboardText() {
  if (!OpenClipboard(nullptr)) return "(clipboard busy)";
  std::string text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = ygz::ui::Narrow(chars);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

void PutOnClipboard(const std::string& text) { ASSERT_TRUE(ygz::ui::CopyTextToClipboard(nullptr, text)); }

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The "拨打电话" window of this thread once it shows: what it shows and
// which part is selected; then it presses "复制" and closes it.
struct FallbackWatcher {
  explicit FallbackWatcher(DWORD thread) {
    worker = std::thread([this, thread] {
      for (int i = 0; i < 400 && !found; ++i, Sleep(25)) {
        EnumThreadWindows(
            thread,
            [](HWND window, LPARAM self) {
              auto& watcher = *reinterpret_cast<FallbackWatcher*>(self);
              wchar_t title[32] = L"";
              GetWindowTextW(window, title, 32);
              if (IsWindowVisible(window) && std::wstring(title) == L"拨打电话") watcher.found = window;
              return TRUE;
            },
            reinterpret_cast<LPARAM>(this));
      }
      if (!found) return;
      HWND field = GetDlgItem(found, IDC_DIAL_NUMBER);
      number = ygz::ui::GetWindowTextUtf8(field);
      DWORD start = 0, end = 0;
      SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
      selected = start == 0 && end == static_cast<DWORD>(GetWindowTextLengthW(field));
      readOnly = (GetWindowLongW(field, GWL_STYLE) & ES_READONLY) != 0;
      SendMessageW(found, WM_COMMAND, MAKEWPARAM(IDC_DIAL_COPY, BN_CLICKED), 0);
      PostMessageW(found, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
  }
  ~FallbackWatcher() { Join(); }
  void Join() {
    if (worker.joinable()) worker.join();
  }
  std::atomic<HWND> found{nullptr};
  std::string number;
  bool selected = false;
  bool readOnly = false;
  std::thread worker;
};

class PhoneExportTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(ygz::test::StartLoggedIn(env_)); }
  void TearDown() override {
    dialog_.reset();
    ygz::ui::WaitForBackgroundWork();
    env_.reset();
  }
  ygz::AddressBookStore Store() {
    return ygz::AddressBookStore(env_->MainDb(), static_cast<std::int64_t>(env_->App().Session().Snapshot().userID));
  }
  HWND Open() {
    dialog_ = std::make_unique<ygz::ui::AddressBookDialog>(env_->App(), env_->MainDb());
    HWND window = dialog_->Create(nullptr);
    ShowWindow(window, SW_SHOW);
    return window;
  }
  // 王"大"力 with a comma, a line break, a downloaded e-mail's line feed and
  // a text a spreadsheet would run; 李四 plain.
  void AddContacts() {
    ygz::Contact wang;
    wang.addressBookId = 501;
    wang.name = "王\"大\"力";
    wang.company = "郑州,顺达物流";
    wang.mobile = "13803790002";
    wang.phone = "0371-66668888";
    wang.email = "wang@example.com\n";
    wang.city = "郑州";
    wang.address = "金水区\r\n花园路1号";
    wang.other = "=危险";
    ASSERT_TRUE(Store().Insert(wang));
    ygz::Contact li;
    li.addressBookId = 502;
    li.name = "李四";
    li.mobile = "13900000000";
    li.city = "洛阳";
    ASSERT_TRUE(Store().Insert(li));
  }

  std::unique_ptr<BoardEnvironment> env_;
  std::unique_ptr<ygz::ui::AddressBookDialog> dialog_;
};

TEST_F(PhoneExportTest, DialHandsOnlyPhoneNumbersToTheShellAsTelAddresses) {
  ASSERT_NO_FATAL_FAILURE(AddContacts());
  std::vector<std::wstring> passed;
  bool taken = true;
  ygz::ui::ScopedShellCall shell([&](HWND, const std::wstring& target) {
    passed.push_back(target);
    return taken;
  });
  HWND window = Open();
  dialog_->SelectRow(0);
  auto answers = std::make_unique<DialogAnswerer>(GetCurrentThreadId(), std::set<HWND>{window});
  Click(window, IDC_ADDR_DIAL_MOBILE);
  Click(window, IDC_ADDR_DIAL_PHONE);
  EXPECT_EQ(passed, (std::vector<std::wstring>{L"tel:13803790002", L"tel:0371-66668888"}));
  EXPECT_TRUE(answers->Texts().empty());

  // Whatever else stands in a number field never reaches the shell.
  passed.clear();
  const struct {
    const wchar_t* typed;
    const char* message;
  } refused[] = {
      {L"0371-6666;calc", "“0371-6666;calc”不是电话号码，无法拨打。"},
      {L"file:///C:/Windows/notepad.exe", "“file:///C:/Windows/notepad.exe”不是电话号码，无法拨打。"},
      {L"138%20", "“138%20”不是电话号码，无法拨打。"},
      {L"  ", "没有可拨打的电话号码。"},
  };
  std::vector<std::string> expected;
  for (const auto& r : refused) {
    SetDlgItemTextW(window, IDC_ADDR_PHONE, r.typed);
    Click(window, IDC_ADDR_DIAL_PHONE);
    expected.push_back(r.message);
  }
  EXPECT_TRUE(passed.empty());
  EXPECT_EQ(answers->Texts(), expected);
  answers.reset();  // the watcher below answers the next window

  // A number of blanks and a country code: the blanks stay out of the address.
  EXPECT_EQ(ygz::ui::DialNumber(window, " +86 138 0013 8000 "), ygz::ui::DialOutcome::Handed);
  EXPECT_EQ(passed, (std::vector<std::wstring>{L"tel:+8613800138000"}));

  // No program takes it: the number stands selected for copying, and its
  // "复制" puts it on the clipboard.
  taken = false;
  PutOnClipboard("something else");
  FallbackWatcher watcher(GetCurrentThreadId());
  EXPECT_EQ(ygz::ui::DialNumber(window, "13803790002"), ygz::ui::DialOutcome::NoProgram);
  watcher.Join();
  ASSERT_NE(watcher.found.load(), nullptr);
  EXPECT_EQ(watcher.number, "13803790002");
  EXPECT_TRUE(watcher.selected);
  EXPECT_TRUE(watcher.readOnly);
  EXPECT_EQ(ClipboardText(), "13803790002");
}

TEST_F(PhoneExportTest, CopyPutsTheShownNumberOnTheClipboard) {
  ASSERT_NO_FATAL_FAILURE(AddContacts());
  HWND window = Open();
  dialog_->SelectRow(0);
  PutOnClipboard("something else");
  Click(window, IDC_ADDR_COPY_PHONE);
  EXPECT_EQ(ClipboardText(), "0371-66668888");
  EXPECT_EQ(ygz::ui::GetWindowTextUtf8(GetDlgItem(window, IDC_ADDR_STATUS)), "已复制 0371-66668888");
  Click(window, IDC_ADDR_COPY_MOBILE);
  EXPECT_EQ(ClipboardText(), "13803790002");

  // 李四 has no fixed-line number: nothing is copied, and the user is told.
  dialog_->SelectRow(1);
  DialogAnswerer answers(GetCurrentThreadId(), {window});
  Click(window, IDC_ADDR_COPY_PHONE);
  EXPECT_EQ(ClipboardText(), "13803790002");
  EXPECT_EQ(answers.Texts(), (std::vector<std::string>{"没有可复制的号码。"}));
}

TEST_F(PhoneExportTest, ExportWritesTheListedContactsAsTheFixtureThroughTheSaveDialog) {
  ASSERT_NO_FATAL_FAILURE(AddContacts());
  ygz::test::TempDir folder;
  const std::filesystem::path target = folder / L"通讯录.csv";
  std::vector<std::wstring> suggested;
  std::optional<std::filesystem::path> answer;
  ygz::ui::ScopedSavePathChooser chooser([&](HWND, const std::wstring& name) {
    suggested.push_back(name);
    return answer;
  });
  HWND window = Open();
  DialogAnswerer answers(GetCurrentThreadId(), {window});

  // Cancelled: nothing written, nothing said.
  Click(window, IDC_ADDR_EXPORT);
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_TRUE(answers.Texts().empty());

  // An older file there is replaced whole.
  std::ofstream(target, std::ios::binary) << "old, longer than nothing";
  answer = target;
  Click(window, IDC_ADDR_EXPORT);
  const std::string expected = ReadFile(YGZ_SOURCE_DIR "/tests/win/contacts/fixtures/address_book.csv");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(ReadFile(target), expected);
  const std::wstring name = ygz::ui::Widen(ygz::ExportFileName("通讯录", env_->App().Time().NowMs()));
  EXPECT_EQ(suggested, (std::vector<std::wstring>{name, name}));
  EXPECT_EQ(answers.Texts(), (std::vector<std::string>{"已导出 2 条到：\n" + ygz::ui::Narrow(target.wstring())}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()),
            1);

  // A folder that is not there: the user is told, nothing is left behind.
  answers.Clear();
  answer = folder / L"没有" / L"通讯录.csv";
  Click(window, IDC_ADDR_EXPORT);
  ASSERT_EQ(answers.Texts().size(), 1u);
  EXPECT_EQ(answers.Texts()[0].rfind("导出失败，文件没有写成：", 0), 0u) << answers.Texts()[0];
}

}  // namespace
