/*
 * Turns typed keyword text into one comma-joined list and counts its entries; the count is right
 * only on that normalised form, which has no empty entries.
 */
#include "board/keyword_text.h"

#include <algorithm>

namespace ygz {

std::string NormalizeKeywords(std::string_view text) {
  static constexpr std::string_view kSeparators[] = {"，", "；", " ", ";", ","};
  std::string out;
  bool pendingComma = false;
  for (std::size_t i = 0; i < text.size();) {
    const auto separator = std::find_if(std::begin(kSeparators), std::end(kSeparators),
                                        [&](std::string_view s) { return text.substr(i).starts_with(s); });
    if (separator != std::end(kSeparators)) {
      // A run of separators becomes one comma, and there is none before the first keyword or after
      // the last: " a；;b " gives "a,b".
      pendingComma = !out.empty();
      i += separator->size();
      continue;
    }
    if (pendingComma) out += ',';
    pendingComma = false;
    out += text[i++];
  }
  return out;
}

int KeywordCount(std::string_view normalised) {
  if (normalised.empty()) return 0;
  return 1 + static_cast<int>(std::count(normalised.begin(), normalised.end(), ','));
}

}  // namespace ygz
