// The keyboard publish window against ygz-service: route picks and word
// menu picks compose the text, keys type at the caret, a publication reaches
// the service and leaves the text ready for the next destination, the
// refusals send nothing, and a history row fills the window. Screenshot.
#include <algorithm>
#include <string>
#include <vector>

#include "controls/ui/gdiplus_include.h"
#include "controls/ui/png_image.h"
#include "controls/ui/win_text.h"
#include "publish/keyboard_composer.h"
#include "publish/publish_records.h"
#include "publish/ui/keyboard_publish_window.h"
#include "words/word_menus.h"
#include "publish_test_support.h"
#include "publish_text.h"
#include "win/support/window_screenshot.h"

namespace {

using ygz::test::DialogAnswerer;
using ygz::test::PumpUntil;
using ygz::ui::KeyboardPublishWindow;

// Fixture for the keyboard window; env_ comes from the PublishTest base.
class KeyboardPublishTest : public ygz::test::PublishTest {
 protected:
  // Same as the free-text Open, with no owner: sounds are recorded by name and a pick fills the
  // window.
  std::unique_ptr<KeyboardPublishWindow> Open(const ygz::HistoryPick* pick = nullptr) {
    auto window = std::make_unique<KeyboardPublishWindow>(env_->App(), env_->MainDb(), windows_, pick);
    window->SetSoundPlayer([this](std::string_view name) { sounds_.emplace_back(name); });
    EXPECT_NE(window->Create(nullptr), nullptr);
    ShowWindow(window->Handle(), SW_SHOW);
    UpdateWindow(window->Handle());
    return window;
  }

  // A one-place pick handed to the destination field as a picker would hand it, without showing
  // the picker.
  static void PickDestination(KeyboardPublishWindow& window, const char* name, int code) {
    ygz::PlacePick pick;
    pick.places.push_back({name, code});
    window.ApplyPlacePick(IDC_KEY_DESTINATION, pick);
  }

  // Looks the word up in the menu of that button and sends kWordCommandBase plus its index, as
  // choosing it from the menu does; a word missing from the menu fails the test.
  static void MenuWord(KeyboardPublishWindow& window, int button, const char* word) {
    const auto index = ygz::WordIndex(button, word);
    ASSERT_TRUE(index) << word;
    Command(window.Handle(), KeyboardPublishWindow::kWordCommandBase + *index, 0);
  }

  // Sets each of the six contact boxes on or off, then one command makes the window read them, as
  // BM_SETCHECK sends no notification.
  static void Tick(KeyboardPublishWindow& window, std::vector<int> ticked) {
    for (int id : {IDC_KEY_COMPANY, IDC_KEY_TRUE_NAME, IDC_KEY_MOBILE, IDC_KEY_PHONE1, IDC_KEY_PHONE2,
                   IDC_KEY_OWN_PHONE_TICK}) {
      const bool on = std::find(ticked.begin(), ticked.end(), id) != ticked.end();
      SendMessageW(GetDlgItem(window.Handle(), id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    Command(window.Handle(), IDC_KEY_COMPANY);
  }

  static std::string Field(const KeyboardPublishWindow& window, int id) {
    return ygz::ui::GetWindowTextUtf8(GetDlgItem(window.Handle(), id));
  }

  ygz::ui::PublishWindows windows_;
  std::vector<std::string> sounds_;
};

TEST_F(KeyboardPublishTest, RouteAndWordPicksComposeTheTextThatIsPublished) {
  ygz::ui::GdiplusSession gdiplus;
  auto window = Open();
  DialogAnswerer answers(GetCurrentThreadId(), {window->Handle()});
  // The start comes from the session's city, the destination shows its placeholder, and the text
  // begins with the route.
  EXPECT_EQ(Field(*window, IDC_KEY_START), "郑州");
  EXPECT_EQ(Field(*window, IDC_KEY_DESTINATION), "目的地");
  EXPECT_EQ(window->Text(), "郑州->");
  Command(window->Handle(), IDOK);  // no destination yet
  ASSERT_TRUE(PumpUntil([&] { return answers.Texts().size() == 1; }));
  EXPECT_EQ(answers.Texts()[0], "请选择地址!");

  PickDestination(*window, "上海", 3101);
  Tick(*window, {IDC_KEY_COMPANY, IDC_KEY_MOBILE});
  MenuWord(*window, 1217, "钢材");
  MenuWord(*window, 1219, "9.6米");
  MenuWord(*window, 1222, "价高急走");
  // The words follow the route after one space, in the order picked.
  EXPECT_EQ(window->Text(), "郑州->上海 钢材9.6米价高急走");
  EXPECT_TRUE(ygz::test::SaveScreenshot(window->Handle(), "publish_keyboard"));

  Command(window->Handle(), IDOK);
  ASSERT_TRUE(PumpUntil([&] { return !window->Publishing(); }));
  // Still only the earlier refusal: success shows no message box.
  ASSERT_EQ(answers.Texts().size(), 1u) << answers.Texts().back();
  const auto sent = env_->Requests("4");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["content"], "郑州->上海 钢材9.6米价高急走");
  EXPECT_EQ(sent[0]["startCity"], "4101");
  EXPECT_EQ(sent[0]["endCity"], "3101");
  EXPECT_EQ(sent[0]["msgType"], "2");
  // Here contacts and phone have a space at both ends, unlike the free-text window.
  EXPECT_EQ(sent[0]["contacts"], " 郑州顺达物流有限公司 ");
  EXPECT_EQ(sent[0]["phone"], " 13903711234 ");
  // releaseType 3 marks a row written by the keyboard window.
  EXPECT_EQ(Scalar("select count(*) from t_history where releaseType = 3 and MsgType = 2 and startCity = '郑州' "
                   "and endCity = '上海' and Content = '郑州->上海 钢材9.6米价高急走'"),
            1);
  EXPECT_EQ(sounds_.size(), 1u);

  // Ready for the next destination.
  EXPECT_EQ(window->Text(), "郑州-> 钢材9.6米价高急走");
  EXPECT_EQ(Field(*window, IDC_KEY_DESTINATION), "目的地");
  PickDestination(*window, "北京", 11);
  EXPECT_EQ(window->Text(), "郑州->北京 钢材9.6米价高急走");
}

TEST_F(KeyboardPublishTest, KeysTypeAtTheCaretAndBackspaceTakesWholeCharacters) {
  auto window = Open();
  HWND edit = GetDlgItem(window->Handle(), IDC_KEY_TEXT);
  SetWindowTextW(edit, L"有货");
  // Caret between the two characters.
  SendMessageW(edit, EM_SETSEL, 1, 1);
  Command(window->Handle(), 1025);  // "吨"
  EXPECT_EQ(window->Text(), "有吨货");
  EXPECT_EQ(GetFocus(), edit);
  // Backspace takes the whole character before the caret, not a byte.
  Command(window->Handle(), IDC_KEY_BACKSPACE);
  EXPECT_EQ(window->Text(), "有货");
  SendMessageW(edit, EM_SETSEL, 0, 0);
  Command(window->Handle(), IDC_KEY_BACKSPACE);
  EXPECT_EQ(window->Text(), "有货") << "nothing before the caret";
  // First character selected: the key replaces it.
  SendMessageW(edit, EM_SETSEL, 0, 1);
  Command(window->Handle(), 1198);  // "元/吨" replaces the selection
  EXPECT_EQ(window->Text(), "元/吨货");

  // 清空: the mobile and first phone ticked, the rest of the boxes unticked.
  PickDestination(*window, "上海", 3101);
  // Company and second phone ticked, the opposite of what clearing leaves.
  Tick(*window, {IDC_KEY_COMPANY, IDC_KEY_PHONE2});
  Command(window->Handle(), IDC_KEY_CLEAR);
  EXPECT_EQ(window->Text(), "");
  EXPECT_TRUE(window->Form().contacts.mobile.Counts());
  EXPECT_TRUE(window->Form().contacts.phone1.Counts());
  EXPECT_FALSE(window->Form().contacts.phone2.ticked);
  EXPECT_FALSE(window->Form().contacts.company.ticked);
  // Clearing also unpicks the destination and empties its codes.
  EXPECT_FALSE(window->Form().destination.chosen) << "no publication to a destination no longer shown";
  EXPECT_EQ(window->Form().destinationCodes, "");
}

TEST_F(KeyboardPublishTest, AHistoryRowFillsTheWindowWithoutDoublingTheRoute) {
  ygz::KeyboardForm form;
  form.kind = ygz::ListingKind::Vehicle;
  form.start = {"郑州", true};
  form.destination = {"北京", true};
  form.text = "x";
  // A vehicle listing from 郑州 to 北京; its history text already holds the route.
  ygz::Publication written = ygz::KeyboardPublication(form);
  written.historyContent = "郑州->北京 有车<br><br>急走";
  ASSERT_TRUE(ygz::WriteHistoryRecord(env_->MainDb(), written, 10001, 98, env_->App().Time().NowMs()));
  const auto pick = ygz::ReadHistoryPick(env_->MainDb(), 10001, Scalar("select max(ID) from t_history"));
  ASSERT_TRUE(pick);
  // 3 is the keyboard window's releaseType, so the row belongs to this window.
  ASSERT_EQ(pick->releaseType, 3);

  auto window = Open(&*pick);
  EXPECT_EQ(window->Text(), "郑州->北京 有车急走");
  EXPECT_EQ(Field(*window, IDC_KEY_START), "郑州");
  EXPECT_EQ(Field(*window, IDC_KEY_DESTINATION), "北京");
  Tick(*window, {IDC_KEY_MOBILE});
  // Ticking makes the window compose the text again; the route already in the text must not be put
  // in front a second time.
  EXPECT_EQ(window->Text(), "郑州->北京 有车急走") << "the route is not doubled";
}

}  // namespace
