#pragma once

#include <optional>
#include <string>

namespace ygz {

// The main window's display values, read from row 1 of SystemSet. Colours
// are six hexadecimal digits RRGGBB, written into row markup as stored.
struct DisplaySettings {
  int fontSize = 16;
  std::string fontFace = "宋体";
  std::string searchWord;
  std::string keyWordColor = "FF0000";
  std::string searchWordColor = "FF0000";
  std::string telColor = "0000FF";
  std::string textColor = "000000";
  std::string rowBackground = "FFFFFF";
  std::string keyWords;  // watched keywords, separators already normalised to ","
  std::string regionColor;
  std::string pageColor;
  int treeStyle = 0;
  bool foldReposts = true;  // re-posts of one load shown as one row
};

// Row 1 of SystemSet in the main database, texts trimmed and the watched
// keywords normalised; nothing when the table or the row cannot be read.
std::optional<DisplaySettings> ReadDisplaySettings(const std::string& mainDbPath);

// Reads RRGGBB (an optional leading "#" is skipped) as 0xRRGGBB; a character
// that is not a hexadecimal digit counts as 0, a missing one too.
unsigned ParseRgb(const std::string& rrggbb);

}  // namespace ygz
