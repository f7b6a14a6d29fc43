/*
 * Converts between RRGGBB colour text and Rgb: parsing accepts exactly six hex digits, formatting
 * writes upper case, and ColourTextOr keeps a stored text only if it parses.
 */
#include "settings/colour_text.h"

#include <cstdio>

namespace ygz {

namespace {

// Value of one hex digit, or -1 for any other character.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Rgb> ParseColourText(std::string_view text) {
  if (text.size() != 6) return std::nullopt;
  unsigned char parts[3] = {};
  for (std::size_t i = 0; i < 3; ++i) {
    const int high = HexDigit(text[2 * i]);
    const int low = HexDigit(text[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // The digits '8' and '0', for example, give 8*16+0 = 128.
    parts[i] = static_cast<unsigned char>(high * 16 + low);
  }
  return Rgb{parts[0], parts[1], parts[2]};
}

std::string ColourText(Rgb colour) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", colour.red, colour.green, colour.blue);
  return text;
}

std::string ColourTextOr(std::string_view stored, std::string_view fallback) {
  return std::string(ParseColourText(stored) ? stored : fallback);
}

}  // namespace ygz
