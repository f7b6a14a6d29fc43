/*
 * Size is counted in bytes, so text of 14 bytes or more takes only backspace. A "-" at position 0
 * is ignored by the search.
 */
#include "publish/own_phone_filter.h"

namespace ygz {

bool OwnPhoneAccepts(std::string_view text, char32_t key) {
  constexpr char32_t kBackspace = 8;
  constexpr std::size_t kLongest = 13;
  if (key == kBackspace) return true;
  if (text.size() > kLongest) return false;
  if (key >= U'0' && key <= U'9') return true;
  if (key != U'-') return false;
  return text.size() < 2 || text.find('-', 1) == std::string_view::npos;
}

}  // namespace ygz
