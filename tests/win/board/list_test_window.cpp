/*
 * Provides a top-level test window that keeps every list notification it receives, and a helper
 * that takes the lists' posted scroll reports out of its queue. The window finds its
 * ListTestWindow object through the pointer passed at creation, which is stored in GWLP_USERDATA
 * on WM_NCCREATE and cleared before the window is destroyed.
 */
#include "list_test_window.h"

#include "board/ui/html_list_common.h"

namespace ygz::test {

ListTestWindow::ListTestWindow(int width, int height, bool visible) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = Proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = L"YgzListTestWindow";
  // Once the first object has registered the class, later calls fail, but every window still uses
  // it with the same Proc.
  RegisterClassExW(&wc);
  // Passing this as the creation parameter is what lets Proc find the object.
  hwnd_ = CreateWindowExW(0, wc.lpszClassName, L"lists", WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0), 20, 20,
                          width, height, nullptr, nullptr, wc.hInstance, this);
}

ListTestWindow::~ListTestWindow() {
  if (hwnd_) {
    // After the pointer is cleared, messages sent while the window is being destroyed find no
    // object and go to DefWindowProcW.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

LRESULT CALLBACK ListTestWindow::Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Messages sent before WM_NCCREATE find no pointer and are only passed on to DefWindowProcW.
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<ListTestWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self && message == WM_NOTIFY) {
    const auto* nm = reinterpret_cast<const ui::NMHTMLLIST*>(lparam);
    // A null text is recorded as an empty string so that notifications compare by value.
    self->notifications.push_back({nm->hdr.code, nm->item, nm->text ? nm->text : "", nm->data});
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

bool TakeScrollReport(HWND window, int& limit, int& position) {
  MSG msg;
  // The filter takes only scroll reports, and PM_REMOVE makes each report taken once, oldest
  // first.
  if (!PeekMessageW(&msg, window, ui::kMsgFeedScrolled, ui::kMsgFeedScrolled, PM_REMOVE)) return false;
  limit = static_cast<int>(msg.wParam);
  position = static_cast<int>(msg.lParam);
  return true;
}

}  // namespace ygz::test
