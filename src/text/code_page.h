#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ygz {

// Text in memory is UTF-8. GBK (code page 936) appears only where the
// service sends it (the decrypted login reply); convert at that one place.
// Characters that cannot be converted become '?'; nothing is dropped.
std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);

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
