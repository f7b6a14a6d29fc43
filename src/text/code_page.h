#pragma once

#include <cstddef>
#include <string_view>

namespace ygz {

// Text in memory is UTF-8; limits and columns count it as GBK (code page
// 936) would. Converting to and from GBK is the platform's
// (platform/code_page_conversion.h).

// Length of a UTF-8 text counted as GBK would count it: one for an ASCII
// character, two for any other. Limits and display columns use this.
std::size_t GbkWidth(std::string_view utf8);

// The longest prefix of a UTF-8 text whose GBK width is at most maxWidth,
// never splitting a character.
std::string_view CutToGbkWidth(std::string_view utf8, std::size_t maxWidth);

// Byte length of the UTF-8 sequence starting with this lead byte (1 for a
// stray continuation byte, so walks always advance).
std::size_t Utf8SequenceLength(unsigned char lead);

}  // namespace ygz
