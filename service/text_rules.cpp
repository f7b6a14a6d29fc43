/*
 * Checks and trims UTF-8 text byte by byte. HasVisibleCharacter steps over whole sequences using
 * Utf8SequenceLength, HasControlCharacter scans for C0 and DEL, and CutAtCharacter shortens text
 * without splitting a sequence.
 */
#include "text_rules.h"

#include <algorithm>

#include "text/code_page.h"

namespace ygz::service {

bool HasVisibleCharacter(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (c > 0x20 && c != 0x7F) return true;
      ++i;
      continue;
    }
    // A sequence cut short by the end of the text is limited to the bytes left, so the reads below
    // stay inside the text.
    const std::size_t length = std::min<std::size_t>(Utf8SequenceLength(c), text.size() - i);
    const std::string_view sequence = text.substr(i, length);
    const bool c1 = length == 2 && c == 0xC2 && static_cast<unsigned char>(sequence[1]) < 0xA0;
    bool format = false;
    if (length == 3 && c == 0xE2) {
      const auto second = static_cast<unsigned char>(sequence[1]);
      const auto third = static_cast<unsigned char>(sequence[2]);
      // Only these three-byte sequences starting with 0xE2, plus C1 and the byte order mark, count
      // as invisible; every other non-ASCII sequence counts as visible.
      format = (second == 0x80 && ((third >= 0x8B && third <= 0x8F) || (third >= 0xA8 && third <= 0xAE))) ||
               (second == 0x81 && ((third >= 0xA0 && third <= 0xA4) || (third >= 0xA6 && third <= 0xAF)));
    }
    const bool byteOrderMark = sequence == "\xEF\xBB\xBF";
    if (!c1 && !format && !byteOrderMark) return true;
    i += length;
  }
  return false;
}

bool HasControlCharacter(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

std::string_view CutAtCharacter(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  // For example, a 3-byte character starting at byte 9, cut at maxBytes 10: text[10] is a
  // continuation byte, so end steps back to 9 and the whole character is left out.
  std::size_t end = maxBytes;
  // Back over continuation bytes to the start of the sequence cut through.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace ygz::service
