/*
 * Locates the user guide beside the executable and opens it through the shell, with a message box
 * for each way it can fail.
 */
#include "app/ui/user_guide.h"

#include <system_error>

#include "controls/ui/board_message_box.h"
#include "controls/ui/executable_path.h"
#include "controls/ui/shell_open.h"

namespace ygz::ui {

std::filesystem::path UserGuidePath() { return ExecutablePath().parent_path() / L"help" / L"index.html"; }

bool OpenUserGuide(HWND owner) {
  const std::filesystem::path guide = UserGuidePath();
  std::error_code error;
  // The error_code form does not throw: an unreadable path counts as missing.
  if (!std::filesystem::is_regular_file(guide, error)) {
    BoardMessageBox(owner, L"没有找到用户指南，它应在：\n" + guide.wstring() + L"\n请重新安装运格栈。", L"帮助", MB_OK,
                    MB_ICONINFORMATION);
    return false;
  }
  // When the shell cannot open the page, the path is given so that the user can open it by hand.
  if (ShellOpen(owner, guide.wstring())) return true;
  BoardMessageBox(owner, L"用户指南没有打开（本机没有可以打开网页的程序）。请用浏览器打开：\n" + guide.wstring(), L"帮助",
                  MB_OK, MB_ICONINFORMATION);
  return false;
}

}  // namespace ygz::ui
