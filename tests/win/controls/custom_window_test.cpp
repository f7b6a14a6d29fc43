// The base of the program's own window classes: the object hears every
// message of its window from the first to the last, and a window made by a
// template's class name makes and deletes an object of its own.
#include "controls/ui/custom_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using ygz::ui::CustomWindow;
using ygz::ui::WindowClass;

// Records every message its window receives, in order, so the tests can check the first and last
// messages and what the object hears during destruction.
class RecordingWindow final : public CustomWindow {
 public:
  bool Create() {
    const WindowClass type{L"YgzTestRecordingWindow", IDC_ARROW, 0};
    return CreateCustomWindow(type, 0, L"", WS_POPUP, RECT{0, 0, 40, 40}, nullptr);
  }
  void DestroyNow() { DestroyWindowNow(); }
  bool Heard(UINT message) const { return std::find(heard.begin(), heard.end(), message) != heard.end(); }

  std::vector<UINT> heard;

 private:
  // Each message is recorded and then passed to Default, so the window is still created and
  // destroyed normally.
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override {
    heard.push_back(message);
    return Default(message, wparam, lparam);
  }
};

class TemplateWindow final : public CustomWindow {
 public:
  // Counts live objects, so the test can see that destroying the window also deletes the object it
  // made.
  static inline int alive = 0;
  static void Register() { RegisterTemplateClass<TemplateWindow>(WindowClass{L"YgzTestTemplateWindow", IDC_ARROW, 0}); }
  TemplateWindow() { ++alive; }
  ~TemplateWindow() override { --alive; }
  int created = 0;

 private:
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override {
    // Counting WM_CREATE shows that the object existed and was attached before creation finished.
    if (message == WM_CREATE) ++created;
    return Default(message, wparam, lparam);
  }
};

TEST(CustomWindowTest, TheObjectHearsItsWindowFromCreationToTheEnd) {
  RecordingWindow window;
  ASSERT_TRUE(window.Create());
  const HWND handle = window.Handle();
  ASSERT_FALSE(window.heard.empty());
  // WM_NCCREATE is the first message a window receives, so hearing it first means the object was
  // attached from the very start.
  EXPECT_EQ(window.heard.front(), static_cast<UINT>(WM_NCCREATE));
  EXPECT_TRUE(window.Heard(WM_CREATE));
  EXPECT_EQ(CustomWindow::FromHandle(handle), &window);

  DestroyWindow(handle);
  // WM_NCDESTROY is the last message; after it the object no longer holds the destroyed handle.
  EXPECT_EQ(window.heard.back(), static_cast<UINT>(WM_NCDESTROY));
  EXPECT_EQ(window.Handle(), nullptr);
}

TEST(CustomWindowTest, DestroyingFromTheObjectDetachesItFirst) {
  RecordingWindow window;
  ASSERT_TRUE(window.Create());
  const HWND handle = window.Handle();
  window.heard.clear();
  window.DestroyNow();
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_EQ(window.Handle(), nullptr);
  // DestroyNow detaches the object before destroying the window, so no destruction message reaches
  // it.
  EXPECT_TRUE(window.heard.empty());
}

TEST(CustomWindowTest, ATemplatesWindowMakesAndDeletesItsOwnObject) {
  TemplateWindow::Register();
  // The window is created by class name only, not through an object, so the object must come from
  // the registered template class.
  const HWND handle = CreateWindowExW(0, L"YgzTestTemplateWindow", L"", WS_POPUP, 0, 0, 40, 40, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(handle, nullptr);
  auto* made = dynamic_cast<TemplateWindow*>(CustomWindow::FromHandle(handle));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Handle(), handle);
  EXPECT_EQ(made->created, 1);
  EXPECT_EQ(TemplateWindow::alive, 1);
  DestroyWindow(handle);
  EXPECT_EQ(TemplateWindow::alive, 0);
}

}  // namespace
