#pragma once

#include <windows.h>

namespace ygz::ui {

// The login dialog's banner (picture 1193): the picture file "aygz" of the
// system's temporary folder when there is one, else the product's own band.
void DrawLoginBanner(const DRAWITEMSTRUCT& item);

}  // namespace ygz::ui
