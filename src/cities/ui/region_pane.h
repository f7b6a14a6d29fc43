#pragma once

#include <string>
#include <vector>

#include <windows.h>

#include "cities/region_list.h"

// The region tree and the hot-region list, as the main window's region pane
// and the region-list dialog show them.
namespace ygz::ui {

// Empties the tree and fills it from the model; each item's data is its
// region code. With checks, shown regions get a check mark.
void FillRegionTree(HWND tree, const std::vector<RegionNode>& model, bool checks);
// The same from the main database: with showAll every region (the editing
// tree), else only the shown ones (the main window). False when the
// directory cannot be read.
bool BuildRegionTree(HWND tree, const std::string& mainDbPath, bool showAll);

// Empties the list and fills it with the hot regions in order (data: code).
void FillHotList(HWND list, const std::vector<HotRegion>& hot);
bool LoadHotList(HWND list, const std::string& mainDbPath);
std::vector<HotRegion> HotListRows(HWND list);

// An empty list draws this hint in grey instead of a blank box.
void ShowHintWhenEmpty(HWND list, const std::wstring& hint);
inline constexpr const wchar_t* kHotRegionsHint = L"在“调整地区列表”中添加热门地区";

}  // namespace ygz::ui
