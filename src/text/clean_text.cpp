#include "text/clean_text.h"

#include <cstddef>
#include <cstdint>

namespace ygz {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct Sequence {
  std::size_t length = 1;  // bytes taken: a whole character, or the broken part replaced by one U+FFFD
  bool valid = false;
  std::uint32_t codePoint = 0;
};

// The sequence at text[at], broken ones cut as Unicode advises (the longest
// start of a valid sequence becomes one replacement character).
Sequence SequenceAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {1, true, lead};
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  std::uint32_t codePoint = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, codePoint = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // over-long
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, codePoint = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // over-long
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return {};
  }
  std::size_t taken = 1;
  for (; taken < length && at + taken < text.size(); ++taken) {
    const auto c = static_cast<unsigned char>(text[at + taken]);
    if (c < low || c > high) break;
    codePoint = (codePoint << 6) | (c & 0x3F);
    low = 0x80, high = 0xBF;
  }
  return {taken, taken == length, codePoint};
}

bool IsBidiControl(std::uint32_t c) { return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069); }

}  // namespace

std::string CleanText(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Sequence sequence = SequenceAt(text, at);
    if (!sequence.valid)
      clean += kReplacement;
    else if (!IsBidiControl(sequence.codePoint))
      clean.append(text.substr(at, sequence.length));
    at += sequence.length;
  }
  return clean;
}

}  // namespace ygz
