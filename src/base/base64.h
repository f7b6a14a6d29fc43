#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ygz {

// Standard Base64 (A-Z a-z 0-9 + /, '=' padding).
std::string Base64Encode(std::string_view bytes);

// Decodes standard Base64; whitespace is skipped. Empty optional when the
// text is not Base64.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace ygz
