/*
 * Reads and writes the single SystemSet settings row. Loading accepts only a table with exactly
 * one row, replaces unparseable colours with the struct's defaults, and maps TreeStyle and
 * IsNotFoldRepeat to a side and a flag. Saving first normalises the values, then runs one bound
 * update on Id 1 inside a transaction that counts as done only when exactly one row changed.
 */
#include "settings/general_settings.h"

#include "base/alert_sounds.h"
#include "settings/colour_text.h"
#include "settings/one_row_change.h"
#include "store/settings_tables.h"

namespace ygz {

GeneralSettingsRead LoadGeneralSettings(const std::string& mainDbPath) {
  GeneralSettingsRead read;
  SystemSetTable set;
  if (!set.Open(mainDbPath)) return read;
  // Zero rows and several rows are both refused, and read.settings keeps the defaults.
  if (set.GetRecordCount() != 1) {
    read.status = SettingsLoad::NotOneRow;
    return read;
  }
  set.MoveFirst();
  GeneralSettings& s = read.settings;
  // The fallbacks for colour texts that do not parse.
  const GeneralSettings defaults;
  s.fontFace = set.FrmFont;
  s.fontSize = static_cast<int>(set.FrmFontSize);
  s.keyWords = set.KeyWords;
  s.searchWord = set.SearchWord;
  // Any TreeStyle other than 1 reads as the right side (2).
  s.regionSide = set.TreeStyle == 1 ? 1 : 2;
  // The column holds the inverse: 0 means fold.
  s.foldReposts = set.IsNotFoldRepeat == 0;
  s.searchColour = ColourTextOr(set.KeyWordFontColor, defaults.searchColour);
  s.watchedColour = ColourTextOr(set.SearchWordFontColor, defaults.watchedColour);
  s.textColour = ColourTextOr(set.FrmFontColor, defaults.textColour);
  s.phoneColour = ColourTextOr(set.TelFontColor, defaults.phoneColour);
  s.backColour = ColourTextOr(set.FrmBackColor, defaults.backColour);
  s.publishSound = set.releaseInfoVoiceprompts;
  s.matchSound = set.QryInfoVoiceprompts;
  read.status = SettingsLoad::Loaded;
  return read;
}

GeneralSettings NormalisedForSaving(GeneralSettings settings) {
  if (settings.keyWords == kKeywordHint) settings.keyWords.clear();
  if (settings.searchWord == kKeywordHint) settings.searchWord.clear();
  if (AlertSoundResource(settings.publishSound) == 0) settings.publishSound.clear();
  if (AlertSoundResource(settings.matchSound) == 0) settings.matchSound.clear();
  // Only 1 or 2 is ever written; 0 or 3, for example, becomes 2.
  if (settings.regionSide != 1) settings.regionSide = 2;
  return settings;
}

bool SaveGeneralSettings(const std::string& mainDbPath, const GeneralSettings& settings) {
  const GeneralSettings s = NormalisedForSaving(settings);
  SystemSetTable set;
  if (!set.Open(mainDbPath)) return false;
  // The order matches the placeholders of the update below; foldReposts is written back inverted,
  // so true is stored as 0.
  const SqlParams values = {s.fontFace,     std::int64_t{s.fontSize}, s.keyWords,    s.searchColour,
                            s.watchedColour, s.searchWord,            s.textColour,  s.phoneColour,
                            s.publishSound, s.matchSound,            std::int64_t{s.regionSide}, s.backColour,
                            std::int64_t{s.foldReposts ? 0 : 1}};
  // Without the one-row check, an update that found no Id 1 row would change nothing and still
  // report success.
  return set.RunInTransaction([&] {
    return set.ExeSQL("update [SystemSet] set FrmFont=?,FrmFontSize=?,KeyWords=?,KeyWordFontColor=?,"
                      "SearchWordFontColor=?,SearchWord=?,FrmFontColor=?,TelFontColor=?,"
                      "releaseInfoVoiceprompts=?,QryInfoVoiceprompts=?,TreeStyle=?,FrmBackColor=?,IsNotFoldRepeat=? "
                      "WHERE Id = 1",
                      values) &&
           ChangedExactlyOneRow(set);
  });
}

}  // namespace ygz
