#pragma once

#include <windows.h>

#include "controls/ui/win_handles.h"

namespace ygz::ui {

// A small weather picture of our own drawing for a weather type (sun,
// clouds, rain, snow, fog), size x size pixels on the given background.
OwnedBitmap DrawWeatherIcon(int type, int size, COLORREF background);

}  // namespace ygz::ui
