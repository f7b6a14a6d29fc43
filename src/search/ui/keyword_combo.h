#pragma once

#include <string>
#include <vector>

#include <windows.h>

#include "search/route_search.h"

namespace ygz::ui {

// The drop-down list of a keyword box (the main window's and the
// search-condition dialog's): the recent searches, most recent first, a
// separator, the saved conditions as "【预置】" rows, another separator and
// "更多预置".
struct KeywordComboList {
  int recentCount = 0;
  std::vector<RouteSearch> presets;  // the saved conditions, in list order

  enum class Row { kRecent, kSeparator, kPreset, kMorePresets };
  struct Pick {
    Row row = Row::kSeparator;
    int preset = -1;  // kPreset: the index into presets
  };
  // What the row at index of the list is.
  Pick At(int index) const;
};

// Fills combo from SearchHistory of the main database, keeping the text
// of its edit field.
KeywordComboList FillKeywordCombo(HWND combo, const std::string& mainDbPath);

// The text a saved condition puts into the edit field: its destinations
// and keywords ("郑州 洛阳 钢材").
std::string PresetSearchText(const RouteSearch& preset);

}  // namespace ygz::ui
