/*
 * Encodes and decodes standard Base64. Encoding packs each 3 bytes into a 24-bit value and emits
 * four 6-bit digits, with padding for a final group of 1 or 2 bytes. Decoding adds 6 bits per
 * digit to a buffer, emits a byte whenever 8 bits are waiting, and checks the counts of digits and
 * padding at the end.
 */
#include "base/base64.h"

#include <array>

namespace ygz {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DigitValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  // Output length is 4 per started group of 3 bytes: 5 bytes give (5+2)/3*4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                       static_cast<unsigned char>(bytes[i + 1]) << 8 | static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
    out += kAlphabet[v >> 6 & 63];
    out += kAlphabet[v & 63];
  }
  // One leftover byte gives two digits and "==", two give three digits and "=": "M" encodes as
  // "TQ==".
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
    out += rest == 2 ? kAlphabet[v >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  std::string out;
  unsigned buffer = 0;
  int bits = 0;
  int padding = 0;
  int digits = 0;
  for (char c : text) {
    if (c == ' ' || c == '\r' || c == '\n' || c == '\t') continue;
    if (c == '=') {
      ++padding;
      continue;
    }
    const int value = DigitValue(c);
    // Any digit after an '=' rejects the text, so padding can only come at the end.
    if (value < 0 || padding > 0) return std::nullopt;
    // Older bits shift out of the unsigned buffer; each byte is read from the 8 bits just above
    // the ones not yet used.
    buffer = buffer << 6 | static_cast<unsigned>(value);
    bits += 6;
    ++digits;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>(buffer >> bits & 0xFF);
    }
  }
  // Padding is required: "TQ==" has 2 digits and 2 pads and decodes, while "TQ" fails the
  // multiple-of-4 test; a single digit in a group cannot form a byte.
  if (padding > 2 || (digits + padding) % 4 != 0 || digits % 4 == 1) return std::nullopt;
  return out;
}

}  // namespace ygz
