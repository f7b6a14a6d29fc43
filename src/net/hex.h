#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ygz {

// Two uppercase hexadecimal digits per byte ("%02X"), no separators.
std::string HexEncode(std::string_view bytes);

// Reads the text two digits at a time while at least two remain; an odd last
// digit is ignored. Upper- and lowercase digits are accepted; any other
// character gives nullopt.
std::optional<std::string> HexDecode(std::string_view text);

}  // namespace ygz
