/*
 * Converts among three positions in UTF-8 text: the byte offset, the character count, and a GBK
 * index in which a single-byte character counts 1 and any longer one counts 2. Boundary is the
 * shared walk from a GBK index to a character boundary. InsertWord, DeleteBack and
 * CharactersBefore build on it, while GbkIndexOf converts from a character count.
 */
#include "words/word_insertion.h"

#include "text/code_page.h"

namespace ygz {
namespace {

// The UTF-8 byte offset of the character boundary at or before a GBK index,
// and the GBK index of that boundary.
std::pair<std::size_t, std::size_t> Boundary(std::string_view text, std::size_t index) {
  std::size_t byte = 0;
  std::size_t gbk = 0;
  while (byte < text.size()) {
    std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(text[byte]));
    // A bad lead byte or a sequence cut off by the end counts as one single-byte character.
    if (length == 0 || byte + length > text.size()) length = 1;
    const std::size_t width = length == 1 ? 1 : 2;
    // An index inside a two-byte character rounds down. In "A运B" with index 2, after "A" gbk is 1,
    // and "运" would reach 3 > 2, so the walk stops at byte 1, gbk 1.
    if (gbk + width > index) break;
    gbk += width;
    byte += length;
  }
  return {byte, gbk};
}

}  // namespace

CaretText InsertWord(std::string_view text, std::size_t index, std::string_view word) {
  const auto [byte, gbk] = Boundary(text, index);
  CaretText result;
  result.text = std::string(text.substr(0, byte)) + std::string(word) + std::string(text.substr(byte));
  // The caret goes right after the inserted word, at the boundary plus the word's GBK width.
  result.index = gbk + GbkWidth(word);
  return result;
}

CaretText DeleteBack(std::string_view text, std::size_t index) {
  const auto [byte, gbk] = Boundary(text, index);
  // With nothing before the boundary, the text is returned unchanged with index 0.
  if (byte == 0) return {std::string(text), 0};
  std::size_t start = byte - 1;
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  const std::size_t width = byte - start == 1 ? 1 : 2;
  return {std::string(text.substr(0, start)) + std::string(text.substr(byte)), gbk - width};
}

std::size_t CharactersBefore(std::string_view text, std::size_t index) {
  const std::size_t byte = Boundary(text, index).first;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < byte; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++characters;
  }
  return characters;
}

// Stops after the given number of characters or at the end, so a count past the end gives the
// whole text's width.
std::size_t GbkIndexOf(std::string_view text, std::size_t characters) {
  std::size_t gbk = 0;
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size() && seen < characters;) {
    std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(text[i]));
    if (length == 0 || i + length > text.size()) length = 1;
    gbk += length == 1 ? 1 : 2;
    i += length;
    ++seen;
  }
  return gbk;
}

}  // namespace ygz
