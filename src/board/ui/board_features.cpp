/*
 * Runs a command's connected opener, looked up by id, and treats a command as a feature only when
 * FeatureName gives it a non-empty name.
 */
#include "board/ui/board_features.h"

#include "board/feature_names.h"

namespace ygz::ui {

bool BoardFeatures::Open(int command, HWND board) const {
  if (!Knows(command)) return false;
  const auto opener = openers_.find(command);
  if (opener == openers_.end() || !opener->second) return false;
  opener->second(board);
  return true;
}

bool BoardFeatures::Knows(int command) const { return !FeatureName(command).empty(); }

std::string BoardFeatures::Name(int command) const { return std::string(FeatureName(command)); }

}  // namespace ygz::ui
