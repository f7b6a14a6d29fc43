#include "base/tel_address.h"

#include "base/trim.h"

namespace ygz {

namespace {

// Longer than any real number with its country code and separators.
constexpr std::size_t kMaxNumberLength = 32;

}  // namespace

std::optional<std::string> TelAddress(std::string_view number) {
  const std::string trimmed = Trim(number);
  if (trimmed.empty() || trimmed.size() > kMaxNumberLength) return std::nullopt;
  std::string address = "tel:";
  bool digit = false;
  for (const char c : trimmed) {
    if (c >= '0' && c <= '9') {
      digit = true;
      address += c;
    } else if (c == '+' || c == '-') {
      address += c;
    } else if (c != ' ') {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  return address;
}

}  // namespace ygz
