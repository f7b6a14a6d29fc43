/*
 * Implements the bootstrap prompts as BoardMessageBox calls with the widened text and caption,
 * turning the button the user pressed into a bool.
 */
#include "store/ui/message_box_prompts.h"

#include "controls/ui/board_message_box.h"
#include "controls/ui/win_text.h"

namespace ygz::ui {

bool MessageBoxPrompts::AskYesNo(const std::string& text) {
  // Any result other than IDYES counts as no.
  return BoardMessageBox(owner_, Widen(text), Widen(caption_), MB_YESNO, MB_ICONQUESTION) == IDYES;
}

void MessageBoxPrompts::Show(const std::string& text, Icon icon) {
  // Icon::Error gets the error icon, and every other Icon value gets the information icon.
  BoardMessageBox(owner_, Widen(text), Widen(caption_), MB_OK, icon == Icon::Error ? MB_ICONERROR : MB_ICONINFORMATION);
}

bool MessageBoxPrompts::AskRetry(const std::string& text) {
  return BoardMessageBox(owner_, Widen(text), Widen(caption_), MB_RETRYCANCEL, MB_ICONWARNING) == IDRETRY;
}

}  // namespace ygz::ui
