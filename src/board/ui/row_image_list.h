#pragma once

#include <windows.h>
#include <commctrl.h>

namespace ygz::ui {

// The eight 25x25 row icons in row-icon order (vehicle, cargo, dealt, open,
// basic level, higher level, spare, none), loaded from the program's
// resources. The caller owns the list (ImageList_Destroy).
HIMAGELIST CreateRowImageList(HINSTANCE instance);
// The same list made icon by icon through HICONs: slower under Wine, used
// when an icon resource is not a plain 32-bit 25x25 image.
HIMAGELIST CreateRowImageListFromIcons(HINSTANCE instance);

}  // namespace ygz::ui
