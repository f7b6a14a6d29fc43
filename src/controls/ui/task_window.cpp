#include "controls/ui/task_window.h"

namespace ygz::ui {

namespace {

constexpr wchar_t kClassName[] = L"YgzTaskWindow";

}  // namespace

TaskWindow::TaskWindow(bool joinedAtExit) : tasks_(joinedAtExit) {
  WNDCLASSEXW type{};
  type.cbSize = sizeof type;
  type.lpfnWndProc = &TaskWindow::Procedure;
  type.hInstance = GetModuleHandleW(nullptr);
  type.lpszClassName = kClassName;
  RegisterClassExW(&type);  // fails harmlessly when the class exists
  hwnd_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), this);
  tasks_.Attach(hwnd_);
}

TaskWindow::~TaskWindow() {
  tasks_.Cancel();
  tasks_.Attach(nullptr);
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

LRESULT CALLBACK TaskWindow::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<TaskWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self && self->tasks_.OnMessage(message)) return 0;
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace ygz::ui
