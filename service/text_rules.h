#pragma once

#include <string_view>

namespace ygz::service {

// False for a text of blanks and control or invisible format characters
// only (C0, DEL, C1, zero-width and bidirectional marks): stored, it would
// show as nothing, or as a row that disturbs its neighbours.
bool HasVisibleCharacter(std::string_view text);

}  // namespace ygz::service
