#include "text/code_page.h"

namespace ygz {

std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

namespace {

// Visits each character as (offset, length, width) and stops when the
// visitor returns false. A sequence cut short by the end counts as one
// character of what remains.
template <typename Visitor>
void ForEachCharacter(std::string_view utf8, Visitor visit) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t length = Utf8SequenceLength(lead);
    if (length > utf8.size() - i) length = utf8.size() - i;
    if (!visit(i, length, lead < 0x80 ? std::size_t{1} : std::size_t{2})) return;
    i += length;
  }
}

}  // namespace

std::size_t GbkWidth(std::string_view utf8) {
  std::size_t width = 0;
  ForEachCharacter(utf8, [&](std::size_t, std::size_t, std::size_t w) {
    width += w;
    return true;
  });
  return width;
}

std::string_view CutToGbkWidth(std::string_view utf8, std::size_t maxWidth) {
  std::size_t width = 0;
  std::size_t end = 0;
  ForEachCharacter(utf8, [&](std::size_t offset, std::size_t length, std::size_t w) {
    if (width + w > maxWidth) return false;
    width += w;
    end = offset + length;
    return true;
  });
  return utf8.substr(0, end);
}

}  // namespace ygz
