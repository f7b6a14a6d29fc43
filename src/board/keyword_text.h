#pragma once

#include <string>
#include <string_view>

namespace ygz {

// Keywords as the user types them, separated by blanks, ";" or the
// full-width "，" and "；", become the keywords joined by single commas, with
// no comma at either end.
std::string NormalizeKeywords(std::string_view text);

// 0 for an empty normalised text, otherwise 1 + the number of commas.
int KeywordCount(std::string_view normalised);

}  // namespace ygz
