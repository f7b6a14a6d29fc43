/*
 * Links each window to its CustomWindow object. CreateCustomWindow passes the object as the
 * creation parameter, Procedure attaches it at WM_NCCREATE, forwards every later message to
 * OnMessage, and detaches it after WM_NCDESTROY. The object pointer is kept both in GWLP_USERDATA
 * for dispatch and in a window property for FromHandle; Attach and Detach set and clear the two
 * together.
 */
#include "controls/ui/custom_window.h"

namespace ygz::ui {

namespace {

constexpr wchar_t kObjectProperty[] = L"ygz.CustomWindow";

}  // namespace

CustomWindow::~CustomWindow() { DestroyWindowNow(); }

CustomWindow* CustomWindow::FromHandle(HWND window) {
  return window ? static_cast<CustomWindow*>(GetPropW(window, kObjectProperty)) : nullptr;
}

bool CustomWindow::Register(const WindowClass& type, WNDPROC procedure) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  // A class already registered under that name is reused as it is, even if it was registered with
  // another procedure, cursor or styles.
  if (GetClassInfoExW(instance, type.name, &existing)) return true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = type.style;
  wc.lpfnWndProc = procedure;
  wc.hInstance = instance;
  wc.hCursor = type.cursor ? LoadCursorW(nullptr, type.cursor) : nullptr;
  wc.lpszClassName = type.name;
  return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool CustomWindow::CreateCustomWindow(const WindowClass& type, DWORD exStyle, const wchar_t* text, DWORD style,
                                      const RECT& rect, HWND parent, int id) {
  if (!Register(type, &CustomWindow::Procedure)) return false;
  const HWND window =
      CreateWindowExW(exStyle, type.name, text, style, rect.left, rect.top, rect.right - rect.left,
                      rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                      GetModuleHandleW(nullptr), this);
  // Attach sets hwnd_ during WM_NCCREATE inside CreateWindowExW, so a mismatch means this object
  // was never attached to the new window.
  return window != nullptr && window == hwnd_;
}

void CustomWindow::DestroyWindowNow() {
  if (!hwnd_) return;
  const HWND window = hwnd_;
  // Detaching before DestroyWindow keeps WM_DESTROY and WM_NCDESTROY away from the object, which
  // in a destructor may already be partly torn down.
  Detach();
  DestroyWindow(window);
}

void CustomWindow::Attach(HWND window) {
  hwnd_ = window;
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetPropW(window, kObjectProperty, this);
}

void CustomWindow::Detach() {
  if (!hwnd_) return;
  RemovePropW(hwnd_, kObjectProperty);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  hwnd_ = nullptr;
}

LRESULT CALLBACK CustomWindow::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // The FromHandle check stops a second attach when TemplateProcedure has already attached its own
  // object.
  if (message == WM_NCCREATE && !FromHandle(window)) {
    auto* self = static_cast<CustomWindow*>(reinterpret_cast<const CREATESTRUCTW*>(lparam)->lpCreateParams);
    if (self) self->Attach(window);
  }
  auto* self = reinterpret_cast<CustomWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wparam, lparam);
  if (message != WM_NCDESTROY) return self->OnMessage(message, wparam, lparam);
  const LRESULT result = self->OnMessage(message, wparam, lparam);
  self->Detach();
  // Only objects made by TemplateProcedure are deleted here; objects made through
  // CreateCustomWindow stay with whoever created them.
  if (self->ownedByWindow_) delete self;
  return result;
}

}  // namespace ygz::ui
