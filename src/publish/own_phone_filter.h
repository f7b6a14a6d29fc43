#pragma once

#include <string_view>

namespace ygz {

// The typed-phone field of the publishing windows takes digits, one "-" and
// backspace (8); a "-" is refused when the text already holds one after its
// first character; past 13 characters only backspace goes in.
bool OwnPhoneAccepts(std::string_view text, char32_t key);

}  // namespace ygz
