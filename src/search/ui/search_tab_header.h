#pragma once

#include <string>

#include <windows.h>

#include "controls/ui/custom_window.h"
#include "controls/ui/win_handles.h"

namespace ygz::ui {

// The header of one search tab: the caption at the left (cut with an
// ellipsis), the match count in a small rounded box, and a close box. A
// left-button release posts the owner's tab message (wParam the tab, lParam
// 0 on the close box, 1 elsewhere); clicks never reach it as commands.
class SearchTabHeader final : public CustomWindow {
 public:
  bool Create(HWND parent, int tab, UINT tabMessage);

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
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void Paint();

  HWND owner_ = nullptr;
  int tab_ = -1;
  UINT tabMessage_ = 0;
  std::wstring caption_;
  volatile LONG count_ = 0;
  bool selected_ = false;
  OwnedFont font_;
};

}  // namespace ygz::ui
