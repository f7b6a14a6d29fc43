#pragma once

#include <string>

#include <windows.h>

#include "controls/ui/win_handles.h"

namespace ygz::ui {

// The header of one search tab: the caption at the left (cut with an
// ellipsis), the match count in a small rounded box, and a close box. A
// left-button release posts the owner's tab message (wParam the tab, lParam
// 0 on the close box, 1 elsewhere); clicks never reach it as commands.
class SearchTabHeader {
 public:
  SearchTabHeader() = default;
  ~SearchTabHeader();
  SearchTabHeader(const SearchTabHeader&) = delete;
  SearchTabHeader& operator=(const SearchTabHeader&) = delete;

  bool Create(HWND parent, int tab, UINT tabMessage);
  HWND Handle() const { return window_; }

  void SetCaption(const std::string& caption);
  // Any thread: the count is kept and the header repainted by a posted
  // paint request.
  void SetCount(int count);
  int Count() const { return count_; }
  const std::wstring& Caption() const { return caption_; }
  void SetSelected(bool selected);
  bool Selected() const { return selected_; }

  // The close box in client coordinates, for a header of this size.
  static RECT CloseBox(const RECT& client);

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void Paint();

  HWND window_ = nullptr;
  HWND owner_ = nullptr;
  int tab_ = -1;
  UINT tabMessage_ = 0;
  std::wstring caption_;
  volatile LONG count_ = 0;
  bool selected_ = false;
  OwnedFont font_;
};

}  // namespace ygz::ui
