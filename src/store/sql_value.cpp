/*
 * Reads any SqlValue as an integer or as a text, falling back to 0 or the empty text.
 */
#include "store/sql_value.h"

#include <cstdlib>

namespace ygz {

std::int64_t SqlValueToInt(const SqlValue& value) {
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return *integer;
  // Truncates toward zero: 2.9 gives 2, -2.9 gives -2.
  if (const auto* real = std::get_if<double>(&value)) return static_cast<std::int64_t>(*real);
  // Reads leading decimal digits: "12abc" gives 12, "abc" gives 0. Blobs give 0.
  if (const auto* text = std::get_if<std::string>(&value)) return std::strtoll(text->c_str(), nullptr, 10);
  return 0;
}

std::string SqlValueToText(const SqlValue& value) {
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return std::to_string(*integer);
  // std::to_string keeps six decimals: 1.5 gives "1.500000".
  if (const auto* real = std::get_if<double>(&value)) return std::to_string(*real);
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* blob = std::get_if<Blob>(&value)) return std::string(blob->begin(), blob->end());
  return {};
}

}  // namespace ygz
