#pragma once

#include <windows.h>

namespace ygz::ui {

// A window class of the program: its name, the system cursor over its
// windows (null: none) and its class styles.
struct WindowClass {
  const wchar_t* name;
  LPCWSTR cursor = IDC_ARROW;
  UINT style = 0;
};

// The one base of the program's own window classes (controls it draws
// itself, message-only windows): registers the class once and, as the
// dialog base does for dialogs, attaches the object at the window's first
// message (WM_NCCREATE, the object travelling in the creation parameter)
// and detaches it at its last (WM_NCDESTROY), so every message between
// reaches OnMessage.
class CustomWindow {
 public:
  // Destroys the window, detached first.
  virtual ~CustomWindow();
  CustomWindow(const CustomWindow&) = delete;
  CustomWindow& operator=(const CustomWindow&) = delete;

  HWND Handle() const { return hwnd_; }
  // The object of a window made by this base, or null.
  static CustomWindow* FromHandle(HWND window);

 protected:
  CustomWindow() = default;

  // Registers the class (an existing class of that name is used as it is)
  // and makes the window with this object attached; false when either fails.
  bool CreateCustomWindow(const WindowClass& type, DWORD exStyle, const wchar_t* text, DWORD style,
                          const RECT& rect, HWND parent, int id = 0);
  // Registers the class of windows that dialog templates make by its name:
  // each such window makes its own T at WM_NCCREATE and deletes it after
  // WM_NCDESTROY.
  template <class T>
  static bool RegisterTemplateClass(const WindowClass& type) {
    return Register(type, &TemplateProcedure<T>);
  }

  // Every message of the window; what it leaves goes to Default.
  virtual LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) = 0;
  LRESULT Default(UINT message, WPARAM wparam, LPARAM lparam) const {
    return DefWindowProcW(hwnd_, message, wparam, lparam);
  }
  // Destroys the window now without its last messages reaching the object:
  // a subclass's destructor, before the members the window uses go.
  void DestroyWindowNow();

 private:
  static bool Register(const WindowClass& type, WNDPROC procedure);
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  template <class T>
  static LRESULT CALLBACK TemplateProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE && !FromHandle(window)) {
      CustomWindow* made = new T();
      made->ownedByWindow_ = true;
      made->Attach(window);
    }
    return Procedure(window, message, wparam, lparam);
  }
  void Attach(HWND window);
  void Detach();

  HWND hwnd_ = nullptr;
  bool ownedByWindow_ = false;
};

}  // namespace ygz::ui
