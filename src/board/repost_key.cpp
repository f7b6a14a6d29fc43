/*
 * Builds the key that marks listings as re-posts of each other. The key joins the user id, message
 * type and both cities and content, with blanks collapsed in the texts. RepostKey returns the key
 * as a string; RepostKeyHash runs the same bytes through 64-bit FNV-1a. Both feed one PutKey, so
 * the hash equals hashing the string.
 */
#include "board/repost_key.h"

#include <array>

namespace ygz {

namespace {

// Fields are joined by the unit separator, which a collapsed text never
// holds (control characters are blanks), so no two field splits give the
// same key.
constexpr char kFieldSeparator = '\x1f';

// Length of the blank that starts at i (0: no blank there).
std::size_t BlankLength(std::string_view text, std::size_t i) {
  const auto byte = static_cast<unsigned char>(text[i]);
  // Control bytes, space and DEL are one-byte blanks; the UTF-8 no-break space and ideographic
  // space are matched as two- and three-byte blanks.
  if (byte <= 0x20 || byte == 0x7F) return 1;
  if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA0) return 2;
  if (byte == 0xE3 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
      static_cast<unsigned char>(text[i + 2]) == 0x80) {
    return 3;
  }
  return 0;
}

template <typename Put>
void PutCollapsed(std::string_view text, Put& put) {
  bool written = false;
  bool blank = false;
  for (std::size_t i = 0; i < text.size();) {
    if (const std::size_t length = BlankLength(text, i)) {
      // Blanks before the first character are dropped, a run becomes one space, and trailing
      // blanks vanish because a space is only put before a following character: "  a \t b " gives
      // "a b".
      blank = written;
      i += length;
      continue;
    }
    if (blank) put(' ');
    blank = false;
    written = true;
    // Non-blank bytes, parts of multi-byte characters included, pass through unchanged.
    put(text[i++]);
  }
}

template <typename Put>
void PutKey(std::int32_t userID, int msgType, std::string_view startCity, std::string_view endCity,
            std::string_view content, Put& put) {
  // A negative id keeps its "-" sign in the key.
  for (char digit : std::to_string(userID)) put(digit);
  put(kFieldSeparator);
  for (char digit : std::to_string(msgType)) put(digit);
  for (std::string_view text : std::array{startCity, endCity, content}) {
    put(kFieldSeparator);
    PutCollapsed(text, put);
  }
}

}  // namespace

std::string RepostKey(const ListingRecord& listing) {
  return RepostKey(ListingIdToInt32(listing.userID), listing.msgType, listing.startCity, listing.endCity,
                   listing.content);
}

std::string RepostKey(std::int32_t userID, int msgType, std::string_view startCity, std::string_view endCity,
                      std::string_view content) {
  std::string key;
  key.reserve(startCity.size() + endCity.size() + content.size() + 16);
  auto put = [&key](char c) { key.push_back(c); };
  PutKey(userID, msgType, startCity, endCity, content, put);
  return key;
}

std::uint64_t RepostKeyHash(std::int32_t userID, int msgType, std::string_view startCity, std::string_view endCity,
                            std::string_view content) {
  // FNV-1a: start from the offset basis, then xor each byte in and multiply by the prime, wrapping
  // modulo 2^64.
  std::uint64_t hash = 14695981039346656037ULL;
  auto put = [&hash](char c) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  };
  PutKey(userID, msgType, startCity, endCity, content, put);
  return hash;
}

}  // namespace ygz
