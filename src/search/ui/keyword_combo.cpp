/*
 * Rebuilds the keyword combo box from the search history: recent searches, a separator, saved
 * conditions marked with the preset prefix, another separator, then the more-presets entry. The
 * returned KeywordComboList keeps the recent count and the presets in display order so At can map
 * a selected index back to its row. The text in the edit field is kept across the refill.
 */
#include "search/ui/keyword_combo.h"

#include "controls/ui/win_text.h"
#include "platform/wide_text.h"
#include "search/search_history.h"
#include "search/search_start.h"

namespace ygz::ui {
namespace {

constexpr char kSeparator[] = "------------------------";
constexpr char kMorePresets[] = "更多预置";
constexpr char kPresetPrefix[] = "【预置】";

// Only spaces are removed; all-blank text becomes empty.
std::string LeftTrimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

// With 3 recent rows and 2 presets: indexes 0 to 2 are recent, 3 is a separator, 4 and 5 are
// presets, 6 is a separator and 7 (3 + 2 + 2) is more presets. Separators and anything out of
// range give an empty Pick.
KeywordComboList::Pick KeywordComboList::At(int index) const {
  const int presetCount = static_cast<int>(presets.size());
  if (index < 0) return {};
  if (index < recentCount) return {Row::kRecent, -1};
  const int preset = index - recentCount - 1;
  if (preset >= 0 && preset < presetCount) return {Row::kPreset, preset};
  if (index == recentCount + presetCount + 2) return {Row::kMorePresets, -1};
  return {};
}

KeywordComboList FillKeywordCombo(HWND combo, const std::string& mainDbPath) {
  KeywordComboList list;
  // Read before the reset and written back once the list is rebuilt, so the user's text survives
  // the refill.
  const std::string typed = GetWindowTextUtf8(combo);
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  const auto add = [combo](const std::string& text) {
    // The widened temporary lives until the end of this full expression, so its pointer stays
    // valid throughout the SendMessageW call.
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(text).c_str()));
  };
  const SearchHistory history(mainDbPath);
  for (const SearchHistoryRow& row : history.Recent()) {
    // An empty endCity leaves a leading blank, which the trim removes.
    add(LeftTrimmed(row.endCity + " " + row.keyWords));
    ++list.recentCount;
  }
  add(kSeparator);
  for (const SearchHistoryRow& row : history.SavedConditions()) {
    // Saved destinations are blank-separated, so they are split back into the list the route
    // search holds.
    RouteSearch preset{row.startCity, row.startCode, SplitNames(row.endCity), row.keyWords};
    add(kPresetPrefix + PresetSearchText(preset));
    list.presets.push_back(std::move(preset));
  }
  add(kSeparator);
  add(kMorePresets);
  SetWindowTextUtf8(combo, typed);
  return list;
}

std::string PresetSearchText(const RouteSearch& preset) {
  return LeftTrimmed(JoinNames(preset.destinations) + " " + preset.keywordText);
}

}  // namespace ygz::ui
