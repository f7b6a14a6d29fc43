#pragma once

#include <windows.h>

namespace ygz::ui {

// The login dialog's banner (picture 1193): the picture file "aygz" of the
// system's temporary folder when there is one (so a banner can change
// without a new build), else a band drawn here with the program's name.
void DrawLoginBanner(const DRAWITEMSTRUCT& item);

}  // namespace ygz::ui
