#pragma once

#include <windows.h>

namespace ygz::ui {

// The modeless notice shown while the service cannot be reached (template
// 443): "网络异常，请保持网络畅通后继续操作。" and one button that only hides it.
// Created hidden with the main window; opens centred over it the first time
// and keeps its position afterwards.
class NetErrorNotice {
 public:
  NetErrorNotice() = default;
  ~NetErrorNotice();
  NetErrorNotice(const NetErrorNotice&) = delete;
  NetErrorNotice& operator=(const NetErrorNotice&) = delete;

  bool Create(HWND owner);
  // Shows it at 300 x 120 pixels.
  void Show();
  void Hide();
  bool Visible() const;
  HWND Handle() const { return hwnd_; }

 private:
  static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

  HWND hwnd_ = nullptr;
  HWND owner_ = nullptr;
  bool placed_ = false;
};

}  // namespace ygz::ui
