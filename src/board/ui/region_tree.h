#pragma once

#include <string>

#include <windows.h>

namespace ygz::ui {

// Fills the main window's region tree (empty before): the top-level regions
// of CityList shown in the main window (IsDisplaying 1) with their shown
// cities, each item's data its region code, siblings ordered by Index.
void BuildRegionTree(HWND tree, const std::string& mainDbPath);

}  // namespace ygz::ui
