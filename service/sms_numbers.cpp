/*
 * Splits a recipient text into parts at ';', ',' or kFullWidthSemicolon. Spaces and tabs around
 * each part are trimmed, and each non-empty part is sorted into the mobile list or the other list.
 */
#include "sms_numbers.h"

namespace ygz::service {
namespace {

constexpr std::string_view kFullWidthSemicolon = "\xEF\xBC\x9B";

bool IsMobile(std::string_view number) {
  // For example, "10000000000" counts as mobile, while "+10000000000" (12 bytes) and "20000000000"
  // go to other.
  if (number.size() != 11 || number[0] != '1') return false;
  for (char c : number)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string_view Trimmed(std::string_view part) {
  while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
  while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.remove_suffix(1);
  return part;
}

}  // namespace

SmsRecipients ReadSmsRecipients(std::string_view text) {
  SmsRecipients recipients;
  auto add = [&recipients](std::string_view part) {
    part = Trimmed(part);
    if (part.empty()) return;
    (IsMobile(part) ? recipients.mobile : recipients.other).emplace_back(part);
  };
  std::size_t start = 0;
  // The multi-byte separator advances i by its full length, so none of its bytes end up inside a
  // part.
  for (std::size_t i = 0; i < text.size();) {
    std::size_t separator = 0;
    if (text[i] == ';' || text[i] == ',') separator = 1;
    else if (text.substr(i, kFullWidthSemicolon.size()) == kFullWidthSemicolon) separator = kFullWidthSemicolon.size();
    if (separator == 0) {
      ++i;
      continue;
    }
    add(text.substr(start, i - start));
    i += separator;
    start = i;
  }
  // The text after the last separator, or the whole text when there is none, is added last. "a;;b"
  // yields a and b, because the empty middle part is skipped.
  add(text.substr(start));
  return recipients;
}

}  // namespace ygz::service
