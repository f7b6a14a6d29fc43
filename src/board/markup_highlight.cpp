/*
 * Builds font-tag markup that highlights keywords in a contact text. KeywordList splits a
 * comma-separated keyword text. FindWord finds a keyword only where it starts on a UTF-8 character
 * boundary. HighlightOutsideTags colours each occurrence that is not inside a tag. ContactColour
 * drives these: for each keyword the text contains, it colours the occurrences and wraps the whole
 * text in another face/size font tag, so every found keyword adds one wrapper, and it wraps the
 * final text in telColor.
 */
#include "board/markup_highlight.h"

namespace ygz {

namespace {

// A UTF-8 continuation byte has the form 10xxxxxx, so a match starting there would begin inside a
// multi-byte character.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::vector<std::string> KeywordList(std::string_view keywords) {
  std::vector<std::string> list;
  if (keywords.empty()) return list;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = keywords.find(',', start);
    // For the last piece the length is npos, which substr reads as "to the end". For example,
    // "a,,b" gives "a", "" and "b", and "a," gives "a" and "".
    list.emplace_back(keywords.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return list;
}

std::size_t FindWord(std::string_view text, std::string_view word, std::size_t pos) {
  if (word.empty()) return std::string_view::npos;
  while (pos <= text.size()) {
    const std::size_t match = text.find(word, pos);
    // A match that begins mid-character is skipped by searching again one byte further on.
    if (match == std::string_view::npos || !IsContinuationByte(text[match])) return match;
    pos = match + 1;
  }
  return std::string_view::npos;
}

std::string ColourTag(std::string_view colour, std::string_view text) {
  std::string out = "<font color=";
  out.append(colour).append(">").append(text).append("</font>");
  return out;
}

std::string FontWrap(std::string_view text, std::string_view fontFace, int fontSize) {
  std::string out = "<font face=";
  out.append(fontFace).append(" size=").append(std::to_string(fontSize)).append(">");
  out.append(text).append("</font>");
  return out;
}

std::string HighlightOutsideTags(std::string text, std::string_view word, std::string_view colour) {
  if (word.empty()) return text;
  const std::string replacement = ColourTag(colour, word);
  std::size_t pos = 0;
  for (std::size_t match; (match = FindWord(text, word, pos)) != std::string::npos;) {
    // The nearest "<" or ">" at or before the match decides whether it lies in a tag: with word
    // "red", the "red" inside "<font color=red>" finds "<" first and is left alone.
    const std::size_t mark = text.find_last_of("<>", match);
    if (mark != std::string::npos && text[mark] == '<') {
      pos = match + word.size();
      continue;
    }
    text.replace(match, word.size(), replacement);
    // Resuming after the inserted tag keeps the copy of word inside the replacement from being
    // matched again.
    pos = match + replacement.size();
  }
  return text;
}

std::string ContactColour(std::string text, const std::vector<std::string>& keywords, std::string_view colour,
                          std::string_view telColor, std::string_view fontFace, int fontSize) {
  for (const auto& keyword : keywords) {
    if (FindWord(text, keyword) == std::string::npos) continue;
    text = FontWrap(HighlightOutsideTags(std::move(text), keyword, colour), fontFace, fontSize);
  }
  return ColourTag(telColor, text);
}

}  // namespace ygz
