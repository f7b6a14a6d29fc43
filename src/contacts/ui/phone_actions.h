#pragma once

#include <string>
#include <string_view>

#include <windows.h>

#include "controls/ui/dialog_base.h"

namespace ygz::ui {

// "拨打" and "复制" of a phone number, wherever the program shows one (the
// listing detail, the address book).

enum class DialOutcome {
  NotANumber,  // refused with a message; nothing reached the shell
  Handed,      // the shell gave "tel:<number>" to the user's phone program
  NoProgram,   // no program took it: DialFallbackDialog showed the number
};

// 拨打: only a phone number (digits, "+", "-", blanks) goes to the shell, as
// a "tel:" address, which Windows hands to the phone-link or soft-phone
// program the user has.
DialOutcome DialNumber(HWND owner, std::string_view number);

// 复制: the number on the clipboard; false, after a message, when the
// clipboard could not be had.
bool CopyNumber(HWND owner, std::string_view number);

// "拨打电话": the number no program took, selected in a read-only field for
// copying, and "复制".
class DialFallbackDialog final : public DialogBase {
 public:
  explicit DialFallbackDialog(std::string number);
  ~DialFallbackDialog() override;

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

  std::string number_;
};

}  // namespace ygz::ui
