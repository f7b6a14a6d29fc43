#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ygz {

// The hint a keyword edit shows while it is empty; never stored.
inline constexpr std::string_view kKeywordHint = "输入关键字";

inline constexpr std::array<std::string_view, 5> kFontFaces = {"微软雅黑", "宋体", "楷体_GB2312", "华文行楷", "黑体"};
inline constexpr std::array<int, 5> kFontSizes = {16, 20, 24, 28, 32};

// The display, keyword, sound and region-pane values of SystemSet row 1
// that the general settings page edits. Texts are UTF-8; colours RRGGBB.
struct GeneralSettings {
  std::string fontFace = "宋体";
  int fontSize = 20;
  std::string keyWords;             // watched keywords (KeyWords)
  std::string watchedColour = "800080";  // SearchWordFontColor
  std::string searchWord;           // SearchWord, carried through unchanged
  std::string searchColour = "FF8000";   // KeyWordFontColor
  std::string textColour = "282828";     // FrmFontColor
  std::string phoneColour = "0B5CF4";    // TelFontColor
  std::string backColour = "FFFFFF";     // FrmBackColor
  std::string publishSound = "声音1";    // releaseInfoVoiceprompts, empty: off
  std::string matchSound = "声音3";      // QryInfoVoiceprompts, empty: off
  int regionSide = 2;               // TreeStyle: 1 left, 2 right
  bool foldReposts = true;          // IsNotFoldRepeat 0: re-posts of one load in one row
  bool operator==(const GeneralSettings&) const = default;
};

enum class SettingsLoad { Loaded, NotOpened, NotOneRow };

struct GeneralSettingsRead {
  SettingsLoad status = SettingsLoad::NotOpened;
  GeneralSettings settings;  // the defaults unless loaded
};

// Reads row 1 of SystemSet from the main database. Colour texts that are
// not six hexadecimal digits read as the defaults above.
GeneralSettingsRead LoadGeneralSettings(const std::string& mainDbPath);

// What saving writes: a keyword equal to the hint and a sound that is no
// sound name become empty.
GeneralSettings NormalisedForSaving(GeneralSettings settings);

// Writes the values (normalised) to row 1 with bound values; true only
// when exactly that one row changed.
bool SaveGeneralSettings(const std::string& mainDbPath, const GeneralSettings& settings);

}  // namespace ygz
