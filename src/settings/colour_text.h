#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ygz {

// A settings colour: six hexadecimal digits RRGGBB, as SystemSet keeps it.
struct Rgb {
  unsigned char red = 0;
  unsigned char green = 0;
  unsigned char blue = 0;
  bool operator==(const Rgb&) const = default;
};

// The colour of exactly six hexadecimal digits (either case); nothing for
// any other text, so a damaged value never turns into a made-up colour.
std::optional<Rgb> ParseColourText(std::string_view text);

// "%02X%02X%02X": upper-case RRGGBB.
std::string ColourText(Rgb colour);

// The stored text when it is a colour, else the fallback.
std::string ColourTextOr(std::string_view stored, std::string_view fallback);

}  // namespace ygz
