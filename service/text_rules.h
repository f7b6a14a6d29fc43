#pragma once

#include <cstddef>
#include <string_view>

namespace ygz::service {

// False for a text of blanks and control or invisible format characters
// only (C0, DEL, C1, zero-width and bidirectional marks): stored, it would
// show as nothing, or as a row that disturbs its neighbours.
bool HasVisibleCharacter(std::string_view text);

// Whether a text holds a C0 control character or DEL: contact fields are
// single lines, and such characters travel escaped six times their size.
bool HasControlCharacter(std::string_view text);

// The longest start of a text of at most maxBytes that ends on a character
// boundary (a cut never splits a UTF-8 sequence).
std::string_view CutAtCharacter(std::string_view text, std::size_t maxBytes);

}  // namespace ygz::service
