#pragma once

#include <windows.h>
#include <commctrl.h>

namespace ygz::ui {

// The eight 25x25 row icons in row-icon order (vehicle, cargo, dealt, open,
// basic level, higher level, spare, none), loaded from the program's
// resources. The caller owns the list (ImageList_Destroy).
HIMAGELIST CreateRowImageList(HINSTANCE instance);

}  // namespace ygz::ui
