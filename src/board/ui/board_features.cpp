#include "board/ui/board_features.h"

#include "board/feature_names.h"
#include "controls/ui/board_message_box.h"
#include "controls/ui/win_text.h"

namespace ygz::ui {

bool BoardFeatures::Open(int command, HWND board) const {
  if (!Knows(command)) return false;
  const auto opener = openers_.find(command);
  if (opener != openers_.end() && opener->second) {
    opener->second(board);
    return true;
  }
  BoardMessageBox(board, Widen(ComingSoonText(Name(command))), L"提示", MB_OK, MB_ICONINFORMATION);
  return true;
}

bool BoardFeatures::Knows(int command) const { return !FeatureName(command).empty(); }

std::string BoardFeatures::Name(int command) const { return std::string(FeatureName(command)); }

std::string ComingSoonText(const std::string& featureName) {
  return "“" + featureName + "”即将推出，敬请期待！";
}

}  // namespace ygz::ui
