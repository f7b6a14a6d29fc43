#include "store/ui/message_box_prompts.h"

#include "controls/ui/win_text.h"

namespace ygz::ui {

bool MessageBoxPrompts::AskYesNo(const std::string& text) {
  return MessageBoxW(owner_, Widen(text).c_str(), Widen(caption_).c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void MessageBoxPrompts::Show(const std::string& text, Icon icon) {
  const UINT style = MB_OK | (icon == Icon::Error ? MB_ICONERROR : MB_ICONINFORMATION);
  MessageBoxW(owner_, Widen(text).c_str(), Widen(caption_).c_str(), style);
}

bool MessageBoxPrompts::AskRetry(const std::string& text) {
  return MessageBoxW(owner_, Widen(text).c_str(), Widen(caption_).c_str(), MB_RETRYCANCEL | MB_ICONWARNING) == IDRETRY;
}

}  // namespace ygz::ui
