/*
 * Splits row text into words and tags of a small markup subset for the renderer. Next skips
 * whitespace, remembering it in spaceBefore_, then reads one token. The token is the literal
 * "<lt>" as the word "<", a recognised opening or closing tag, an unknown "<name" as text or a
 * dropped closing tag, or else a plain word. Tag names match kTags by case-insensitive prefix in
 * table order. FontTagColour reads an opening font tag's colour through ReadHexColour.
 */
#include "board/markup_tokenizer.h"

#include <array>

namespace ygz {

namespace {

struct TagEntry {
  std::string_view name;
  MarkupTag tag;
};

// Searched in this order so that longer names sharing a first letter win.
constexpr std::array<TagEntry, 10> kTags{{
    {"u", MarkupTag::kUnderline},
    {"sup", MarkupTag::kSuperscript},
    {"sub", MarkupTag::kSubscript},
    {"strong", MarkupTag::kBold},
    {"p", MarkupTag::kParagraph},
    {"i", MarkupTag::kItalic},
    {"font", MarkupTag::kFont},
    {"em", MarkupTag::kItalic},
    {"br", MarkupTag::kBreak},
    {"b", MarkupTag::kBold},
}};

// ASCII-only lowering; bytes of multi-byte characters pass unchanged.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    // Only the text is lowered, so every prefix passed here must already be lower case.
    if (Lower(text[i]) != prefix[i]) return false;
  }
  return true;
}

bool IsBlock(MarkupTag tag) { return tag == MarkupTag::kBreak || tag == MarkupTag::kParagraph; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

}  // namespace

bool IsMarkupSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

MarkupTag LookUpMarkupTag(std::string_view name) {
  for (const auto& entry : kTags) {
    // The first entry that prefixes the name wins, so "bold" gives b and "pre" gives p.
    if (StartsWithNoCase(name, entry.name)) return entry.tag;
  }
  return MarkupTag::kNone;
}

unsigned ReadHexColour(std::string_view digits) {
  unsigned value = 0;
  for (std::size_t i = 0; i < 6; ++i) {
    // Short input is padded with zeros on the right, so "F0" gives 0xF00000.
    value = value * 16 + static_cast<unsigned>(i < digits.size() ? HexValue(digits[i]) : 0);
  }
  return value;
}

std::optional<unsigned> FontTagColour(std::string_view tag) {
  // "color=" must start at offset 6, one byte after "<font"; the value starts at offset 12.
  if (tag.size() < 12 || !StartsWithNoCase(tag.substr(6), "color=")) return std::nullopt;
  std::string_view value = tag.substr(12);
  if (!value.empty() && (value.front() == '\'' || value.front() == '"')) value.remove_prefix(1);
  if (!value.empty() && value.front() == '#') value.remove_prefix(1);
  // For example, "<font color=#abc>" leaves "abc>", and the ">" and the missing digits count 0,
  // giving 0xABC000.
  return ReadHexColour(value);
}

bool MarkupTokenizer::Next(MarkupToken& token) {
  const std::size_t n = text_.size();
  // The flag set here stays set across tags until a word or block tag clears it.
  if (pos_ < n && IsMarkupSpace(text_[pos_])) spaceBefore_ = true;
  while (pos_ < n && IsMarkupSpace(text_[pos_])) ++pos_;
  if (pos_ >= n) return false;

  const std::size_t start = pos_;
  token = MarkupToken{};
  token.offset = start;

  // The token text is just the "<" byte of the source, so it can be drawn as is.
  if (text_.substr(pos_, kLiteralLess.size()) == kLiteralLess) {
    pos_ += kLiteralLess.size();
    token.kind = MarkupToken::Kind::kWord;
    token.text = text_.substr(start, 1);
    token.spaceBefore = spaceBefore_;
    spaceBefore_ = false;
    return true;
  }

  if (text_[pos_] == '<') {
    const bool closing = pos_ + 1 < n && text_[pos_ + 1] == '/';
    const std::size_t nameStart = pos_ + (closing ? 2 : 1);
    std::size_t nameEnd = nameStart;
    while (nameEnd < n && !IsMarkupSpace(text_[nameEnd]) && text_[nameEnd] != '<' && text_[nameEnd] != '>') {
      ++nameEnd;
    }
    MarkupTag tag = LookUpMarkupTag(text_.substr(nameStart, nameEnd - nameStart));
    std::size_t end = nameEnd;  // one past the last byte of the tag
    // An opening font tag runs to ">" past its attributes, but stops at "<" so the next tag is not
    // swallowed; unterminated, it runs to the end.
    if (tag == MarkupTag::kFont && !closing) {
      while (end < n && text_[end] != '>' && text_[end] != '<') ++end;
      if (end < n && text_[end] == '>') ++end;
    } else if (tag != MarkupTag::kNone) {
      if (end < n && text_[end] == '>') {
        ++end;
      } else {
        // Other tags need ">" right after the name, so "<b x>" is read as text.
        tag = MarkupTag::kNone;
      }
    }

    if (tag != MarkupTag::kNone) {
      if (IsBlock(tag)) spaceBefore_ = false;
      pos_ = end;
      // Whitespace after a block tag is swallowed so the next word does not count as spaced; when
      // the flag is already set, consuming more changes nothing.
      if (IsBlock(tag) || spaceBefore_) {
        while (pos_ < n && IsMarkupSpace(text_[pos_])) ++pos_;
      }
      token.kind = closing ? MarkupToken::Kind::kCloseTag : MarkupToken::Kind::kOpenTag;
      token.tag = tag;
      token.text = text_.substr(start, end - start);
      token.spaceBefore = spaceBefore_;
      return true;
    }

    // Not a tag of the subset: "<" and the scanned name are text, and a
    // closing tag of that kind is dropped.
    end = nameEnd;
    if (end < n && text_[end] == '>') ++end;
    pos_ = end;
    token.text = text_.substr(start, end - start);
    token.spaceBefore = spaceBefore_;
    // A dropped closing tag such as "</span>" leaves spaceBefore_ pending for the next word.
    if (closing) {
      token.kind = MarkupToken::Kind::kSkipped;
      return true;
    }
    token.kind = MarkupToken::Kind::kWord;
    spaceBefore_ = false;
    return true;
  }

  while (pos_ < n && !IsMarkupSpace(text_[pos_]) && text_[pos_] != '<') ++pos_;
  token.kind = MarkupToken::Kind::kWord;
  token.text = text_.substr(start, pos_ - start);
  token.spaceBefore = spaceBefore_;
  spaceBefore_ = false;
  return true;
}

}  // namespace ygz
