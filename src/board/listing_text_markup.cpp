#include "board/listing_text_markup.h"

#include "board/markup_tokenizer.h"
#include "text/code_page.h"

namespace ygz {

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The length of a line break at pos ("<br", optional blanks and "/", ">"),
// or 0.
std::size_t BreakLength(std::string_view text, std::size_t pos) {
  if (text.size() < pos + 4 || text[pos] != '<' || Lower(text[pos + 1]) != 'b' || Lower(text[pos + 2]) != 'r') {
    return 0;
  }
  std::size_t end = pos + 3;
  while (end < text.size() && text[end] == ' ') ++end;
  if (end < text.size() && text[end] == '/') ++end;
  return end < text.size() && text[end] == '>' ? end + 1 - pos : 0;
}

// The length of a bidirectional control at pos (three UTF-8 bytes), or 0.
std::size_t BidiControlLength(std::string_view text, std::size_t pos) {
  if (text.size() < pos + 3 || static_cast<unsigned char>(text[pos]) != 0xE2) return 0;
  const auto second = static_cast<unsigned char>(text[pos + 1]);
  const auto third = static_cast<unsigned char>(text[pos + 2]);
  if (second == 0x80 && third >= 0xAA && third <= 0xAE) return 3;  // U+202A-U+202E
  if (second == 0x81 && third >= 0xA6 && third <= 0xA9) return 3;  // U+2066-U+2069
  return 0;
}

}  // namespace

std::string BoundedForRow(std::string_view text, std::size_t maxWidth) {
  const std::string_view shown = CutToGbkWidth(text, maxWidth);
  if (shown.size() == text.size()) return std::string(text);
  return std::string(shown) + "…";
}

std::string ListingTextMarkup(std::string_view text, int maxBreaks) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  int breaks = 0;
  bool breakPending = false;  // a run of breaks seen, written before the next text
  for (std::size_t pos = 0; pos < text.size();) {
    if (const std::size_t length = BreakLength(text, pos)) {
      breakPending = true;
      pos += length;
      continue;
    }
    if (const std::size_t length = BidiControlLength(text, pos)) {
      pos += length;
      continue;
    }
    if (breakPending && !IsMarkupSpace(text[pos])) {
      breakPending = false;
      if (!out.empty()) {
        if (breaks < maxBreaks) {
          out += "<br>";
          ++breaks;
        } else {
          out += ' ';
        }
      }
    }
    if (breakPending) {
      ++pos;  // blanks between breaks fold with them
      continue;
    }
    if (text[pos] == '<') {
      out += "<lt>";
    } else {
      out += text[pos];
    }
    ++pos;
  }
  return out;
}

}  // namespace ygz
