#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ygz {

// A keyword text split at every ","; the pieces in order. An empty text
// gives an empty list. Empty pieces stay in the list; the highlights skip
// them.
std::vector<std::string> KeywordList(std::string_view keywords);

// The first occurrence of word at or after pos that begins on a character
// boundary (never inside a multi-byte character); npos when none or when
// the word is empty.
std::size_t FindWord(std::string_view text, std::string_view word, std::size_t pos = 0);

// "<font color=" + colour + ">" + text + "</font>"
std::string ColourTag(std::string_view colour, std::string_view text);

// W(text): "<font face=" + face + " size=" + size + ">" + text + "</font>"
std::string FontWrap(std::string_view text, std::string_view fontFace, int fontSize);

// T(text, word, colour) without the font wrapper: every occurrence of word
// that does not lie inside a tag gets a colour tag, from left to right.
std::string HighlightOutsideTags(std::string text, std::string_view word, std::string_view colour);

// C(text, keywords, colour): each keyword the text contains highlighted and
// wrapped, then the whole in telColor.
std::string ContactColour(std::string text, const std::vector<std::string>& keywords, std::string_view colour,
                          std::string_view telColor, std::string_view fontFace, int fontSize);

}  // namespace ygz
