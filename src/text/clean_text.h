#pragma once

#include <string>
#include <string_view>

namespace ygz {

// A text from outside as the program keeps and shows it: valid UTF-8 (each
// byte sequence that is not, U+FFFD), without the bidirectional embedding,
// override and isolate controls (U+202A–U+202E, U+2066–U+2069), which could
// make a number or a name read otherwise than it is stored. Freight texts
// never need them.
std::string CleanText(std::string_view text);

}  // namespace ygz
