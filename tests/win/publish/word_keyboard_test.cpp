// The word keyboard beside the search-condition dialog's keyword box and
// under the keyboard publish window's text: words go in at each field's own
// insertion point, counted in GBK bytes, and one keyboard serving both
// fields keeps a caret for each. Screenshot of the keyboard.
#include <string>

#include "controls/ui/png_image.h"
#include "controls/ui/win_text.h"
#include "words/ui/word_keyboard.h"
#include "publish/ui/keyboard_publish_window.h"
#include "publish_test_support.h"
#include "publish_text.h"
#include "search.h"
#include "search/ui/search_condition_dialog.h"
#include "win/support/window_screenshot.h"

namespace {

using ygz::ui::WordKeyboard;

class WordKeyboardTest : public ygz::test::PublishTest {
 protected:
  static HWND EditOf(HWND combo) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    return GetComboBoxInfo(combo, &info) ? info.hwndItem : nullptr;
  }
  static std::string Text(HWND window) { return ygz::ui::GetWindowTextUtf8(window); }

  ygz::ui::PublishWindows windows_;
};

TEST_F(WordKeyboardTest, TypesAtTheCaretOfTheKeywordBoxAndOfTheKeyboardWindowsText) {
  ygz::ui::GdiplusSession gdiplus;
  ygz::ui::SearchConditionDialog dialog(env_->MainDb(), ygz::ui::SearchConditionDialog::Mode::kSearch);
  ASSERT_NE(dialog.Create(nullptr), nullptr);
  ShowWindow(dialog.Handle(), SW_SHOW);
  HWND keywords = GetDlgItem(dialog.Handle(), IDC_SC_KEYWORDS);
  SetWindowTextW(keywords, L"有货");
  SendMessageW(EditOf(keywords), EM_SETSEL, 1, 1);  // the user's caret between 有 and 货
  Command(dialog.Handle(), IDC_SC_WORD_KEYBOARD);
  WordKeyboard* keyboard = nullptr;
  for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (GetWindow(w, GW_OWNER) == dialog.Handle() && IsWindowVisible(w))
      keyboard = static_cast<WordKeyboard*>(ygz::ui::DialogBase::FromHandle(w));
  }
  ASSERT_NE(keyboard, nullptr) << "the keyboard shows beside the keyword box";
  RECT box{}, shown{};
  GetWindowRect(keywords, &box);
  GetWindowRect(keyboard->Handle(), &shown);
  EXPECT_EQ(shown.left, box.left);
  EXPECT_EQ(shown.top, box.bottom + 3);
  keyboard->Type("钢材");
  EXPECT_EQ(Text(keywords), "有钢材货");
  EXPECT_EQ(keyboard->InsertIndex(keywords), 6u);
  Command(keyboard->Handle(), 1033);  // "3"
  EXPECT_EQ(Text(keywords), "有钢材3货");
  Command(keyboard->Handle(), 1226);  // "退格"
  Command(keyboard->Handle(), 1226);
  EXPECT_EQ(Text(keywords), "有钢货");
  EXPECT_EQ(keyboard->InsertIndex(keywords), 4u) << "a Chinese character goes as a whole";
  UpdateWindow(keyboard->Handle());
  EXPECT_TRUE(ygz::test::SaveScreenshot(keyboard->Handle(), "word_keyboard"));

  // Window 3's text through its own "词语键盘".
  ygz::ui::KeyboardPublishWindow window(env_->App(), env_->MainDb(), windows_);
  ASSERT_NE(window.Create(nullptr), nullptr);
  HWND text = GetDlgItem(window.Handle(), IDC_KEY_TEXT);
  SetWindowTextW(text, L"郑州->有车");
  SendMessageW(text, EM_SETSEL, 4, 4);
  Command(window.Handle(), IDC_WORD_KEYBOARD_BUTTON);
  ASSERT_NE(window.Keyboard(), nullptr);
  window.Keyboard()->Type("钢材");
  EXPECT_EQ(window.Text(), "郑州->钢材有车");

  // One keyboard for both fields: each keeps its own insertion point.
  keyboard->ShowFor(dialog.Handle(), text, POINT{0, 0});
  keyboard->Type("1");
  EXPECT_EQ(window.Text(), "郑州->钢材1有车");
  keyboard->ShowFor(dialog.Handle(), keywords, POINT{0, 0});
  keyboard->Type("吨");
  EXPECT_EQ(Text(keywords), "有钢吨货") << "the keyword box's caret was kept";
  // A field shortened by the user gets the word at its end.
  SetWindowTextW(keywords, L"有");
  keyboard->Type("货");
  EXPECT_EQ(Text(keywords), "有货");
}

}  // namespace
