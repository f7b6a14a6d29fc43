#pragma once

#include <json/value.h>

#include <string>
#include <string_view>

namespace ygz {

// The JSON library's styled form (three-space indentation, "key" : value,
// final newline), with text other than ASCII written as UTF-8 rather than
// \u escapes, so the text on the wire is the UTF-8 of the strings it carries.
std::string WriteStyledJson(const Json::Value& value);

// Parses a whole text into value without collecting comments. Returns false
// (value null) on any malformed input, including nesting too deep; never
// throws.
bool ParseJson(std::string_view text, Json::Value& value);

}  // namespace ygz
