#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace ygz {

// The tag subset of list rows. Names match by prefix, without regard to
// case, searched u, sup, sub, strong, p, i, font, em, br, b: "br" is found
// before "b", and "bold" is taken as b.
// A "<" that is text, not the start of a tag: the tokenizer reads it as
// the word "<" (see ListingTextMarkup).
inline constexpr std::string_view kLiteralLess = "<lt>";

enum class MarkupTag { kNone, kBold, kItalic, kUnderline, kSubscript, kSuperscript, kBreak, kParagraph, kFont };

struct MarkupToken {
  enum class Kind { kWord, kOpenTag, kCloseTag, kSkipped };
  Kind kind = Kind::kWord;
  MarkupTag tag = MarkupTag::kNone;
  std::string_view text;   // the word, or the whole tag
  std::size_t offset = 0;  // where the token starts in the text
  bool spaceBefore = false;
};

// Splits a row text into words and tags. Every read stays inside the text.
// The space-before flag carries over tags and is cleared by each word and by
// block tags (br, p); only a word preceded by whitespace may wrap.
class MarkupTokenizer {
 public:
  explicit MarkupTokenizer(std::string_view text) : text_(text) {}
  bool Next(MarkupToken& token);

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  bool spaceBefore_ = false;
};

bool IsMarkupSpace(char c);
MarkupTag LookUpMarkupTag(std::string_view name);

// The colour of an opening font tag, read only when "color=" (any case)
// follows "<font " directly: an optional quote, an optional "#", then six
// hexadecimal digits as RRGGBB. Digits are read within the tag only.
std::optional<unsigned> FontTagColour(std::string_view tag);

// Six hexadecimal digits as 0xRRGGBB; a non-digit or a missing one counts 0.
unsigned ReadHexColour(std::string_view digits);

}  // namespace ygz
