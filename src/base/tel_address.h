#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ygz {

// The "tel:" address of a phone number, for the shell to hand to the user's
// phone-link or soft-phone program. Only a text made of digits, "+", "-" and
// blanks (at least one digit) is a phone number; anything else gives nothing
// and must never reach the shell. The blanks are left out of the address (a
// URI has none); the ends are trimmed first.
std::optional<std::string> TelAddress(std::string_view number);

}  // namespace ygz
