/*
 * Reads the display row of SystemSet into DisplaySettings over its defaults, and parses the stored
 * RRGGBB colours for the row markup.
 */
#include "board/display_settings.h"

#include "base/trim.h"
#include "board/keyword_text.h"
#include "board/markup_tokenizer.h"
#include "store/settings_tables.h"

namespace ygz {

unsigned ParseRgb(const std::string& rrggbb) {
  std::string_view text(rrggbb);
  // "#0000FF" and "0000FF" read the same.
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  return ReadHexColour(text);
}

std::optional<DisplaySettings> ReadDisplaySettings(const std::string& mainDbPath) {
  SystemSetTable set;
  set.SetFilter("Id = 1");
  if (!set.Open(mainDbPath) || set.IsEOF()) return std::nullopt;
  DisplaySettings d;
  // A stored size of zero or less keeps the default of 16.
  if (set.FrmFontSize > 0) d.fontSize = static_cast<int>(set.FrmFontSize);
  // An empty face, like an empty background, keeps the default.
  if (const std::string face = Trim(set.FrmFont); !face.empty()) d.fontFace = face;
  d.searchWord = Trim(set.SearchWord);
  d.keyWordColor = Trim(set.KeyWordFontColor);
  d.searchWordColor = Trim(set.SearchWordFontColor);
  d.telColor = Trim(set.TelFontColor);
  d.textColor = Trim(set.FrmFontColor);
  if (const std::string background = Trim(set.FrmBackColor); !background.empty()) d.rowBackground = background;
  // The keywords are trimmed before their separators are normalised.
  d.keyWords = NormalizeKeywords(Trim(set.KeyWords));
  d.regionColor = Trim(set.regionalFontColor);
  d.pageColor = Trim(set.myzzhclr);
  d.treeStyle = static_cast<int>(set.TreeStyle);
  // Only a stored 0 folds re-posts; any other value shows each re-post as its own row.
  d.foldReposts = set.IsNotFoldRepeat == 0;
  return d;
}

}  // namespace ygz
