#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace ygz {

using Blob = std::vector<unsigned char>;

// One value bound to or read from SQLite: NULL, integer, real, text (UTF-8)
// or blob. Every value that reaches SQL travels as one of these, never
// inside the statement text.
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string, Blob>;
using SqlParams = std::vector<SqlValue>;

// Reads a value the way SQLite converts it: NULL and non-numeric text give
// 0 or the empty text; numbers become their text.
std::int64_t SqlValueToInt(const SqlValue& value);
std::string SqlValueToText(const SqlValue& value);

}  // namespace ygz
