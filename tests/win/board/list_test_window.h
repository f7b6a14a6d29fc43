#pragma once

#include <string>
#include <vector>

#include <windows.h>

namespace ygz::test {

struct Notification {
  UINT code;
  int item;
  std::string text;
  int data;
  bool operator==(const Notification&) const = default;
};

// A top-level window that records the list notifications it receives.
class ListTestWindow {
 public:
  ListTestWindow(int width, int height, bool visible = false);
  ~ListTestWindow();
  HWND Handle() const { return hwnd_; }
  std::vector<Notification> notifications;

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  HWND hwnd_ = nullptr;
};

// The next posted WM_USER+2 (limit, position) for the window, if any.
bool TakeScrollReport(HWND window, int& limit, int& position);

}  // namespace ygz::test
