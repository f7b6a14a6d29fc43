#pragma once

#include <string>

#include "controls/ui/win_handles.h"

namespace ygz::ui {

// The fonts of the program's lists and headers: normal weight, ClearType,
// any character set. Of the given size in points on the screen ...
OwnedFont CreateListFont(int pointSize, const std::wstring& face);
// ... or of the given height in pixels (negative: the characters' height).
OwnedFont CreateListFontOfHeight(int height, const std::wstring& face);

}  // namespace ygz::ui
