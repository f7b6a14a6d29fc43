/*
 * Implements the block cipher declared in the header. The constructor derives the sixteen 48-entry
 * round keys once. Crypt runs one 8-byte block through the initial permutation, sixteen Feistel
 * rounds and the final permutation. Encipher and Decipher pad to whole blocks and call Crypt once
 * per block. Bits are held one per byte, so each permutation is a plain table lookup.
 */
#include "app/password_cipher.h"

#include <utility>

#include "net/des_tables.h"

namespace ygz {

namespace {

using namespace des;

// Table positions count from 1.
template <std::size_t Out, std::size_t In>
std::array<std::uint8_t, Out> Permute(const std::array<std::uint8_t, In>& in, const std::uint8_t (&table)[Out]) {
  std::array<std::uint8_t, Out> out{};
  // Table entries must be 1..In: entry k picks in[k-1].
  for (std::size_t i = 0; i < Out; ++i) out[i] = in[table[i] - 1];
  return out;
}

std::array<std::uint8_t, 64> BytesToBits(const char* bytes) {
  std::array<std::uint8_t, 64> bits{};
  // Bit i is bit i%8 of byte i/8, counted from the least significant bit, so byte 0x01 sets only
  // bits[0].
  for (int i = 0; i < 64; ++i) bits[i] = (static_cast<unsigned char>(bytes[i / 8]) >> (i % 8)) & 1;
  return bits;
}

void BitsToBytes(const std::array<std::uint8_t, 64>& bits, char* bytes) {
  for (int byte = 0; byte < 8; ++byte) {
    unsigned value = 0;
    // The inverse of BytesToBits: bits[byte*8] becomes the least significant bit of each byte.
    for (int bit = 0; bit < 8; ++bit) value |= static_cast<unsigned>(bits[byte * 8 + bit]) << bit;
    bytes[byte] = static_cast<char>(value);
  }
}

std::array<std::uint8_t, 32> RoundFunction(const std::array<std::uint8_t, 32>& r,
                                           const std::array<std::uint8_t, 48>& key) {
  std::array<std::uint8_t, 48> mixed = Permute(r, kExpansion);
  for (int i = 0; i < 48; ++i) mixed[i] ^= key[i];
  std::array<std::uint8_t, 32> substituted{};
  for (int box = 0; box < 8; ++box) {
    const std::uint8_t* b = &mixed[box * 6];
    // The outer bits of each 6-bit group choose the row and the middle four the column: bits
    // 1,0,1,1,0,1 give row 3, column 6.
    const int row = b[0] << 1 | b[5];
    const int column = b[1] << 3 | b[2] << 2 | b[3] << 1 | b[4];
    const int value = kSBoxes[box][row][column];
    // The S-box value enters least significant bit first, matching the bit order of BytesToBits.
    for (int bit = 0; bit < 4; ++bit) substituted[box * 4 + bit] = (value >> bit) & 1;
  }
  return Permute(substituted, kPermutationP);
}

}  // namespace

PasswordCipher::PasswordCipher(std::string_view key) {
  char keyBytes[8] = {};
  // Keys longer than eight bytes are cut; shorter ones keep the zero fill of keyBytes.
  for (std::size_t i = 0; i < 8 && i < key.size(); ++i) keyBytes[i] = key[i];
  const std::array<std::uint8_t, 56> cd = Permute(BytesToBits(keyBytes), kPermutedChoice1);
  std::array<std::uint8_t, 28> c{}, d{};
  for (int i = 0; i < 28; ++i) {
    c[i] = cd[i];
    d[i] = cd[28 + i];
  }
  for (int round = 0; round < 16; ++round) {
    // Both halves rotate left by kShifts[round] positions, and the rotations add up from round to
    // round before PC-2 picks the round key.
    for (int shift = 0; shift < kShifts[round]; ++shift) {
      std::uint8_t firstC = c[0], firstD = d[0];
      for (int i = 0; i < 27; ++i) {
        c[i] = c[i + 1];
        d[i] = d[i + 1];
      }
      c[27] = firstC;
      d[27] = firstD;
    }
    std::array<std::uint8_t, 56> joined{};
    for (int i = 0; i < 28; ++i) {
      joined[i] = c[i];
      joined[28 + i] = d[i];
    }
    subkeys_[round] = Permute(joined, kPermutedChoice2);
  }
}

void PasswordCipher::Crypt(const char* in, char* out, bool decrypt) const {
  const Bits64 permuted = Permute(BytesToBits(in), kInitialPermutation);
  std::array<std::uint8_t, 32> left{}, right{};
  for (int i = 0; i < 32; ++i) {
    left[i] = permuted[i];
    right[i] = permuted[32 + i];
  }
  // Swapping before and after the loop lets the same forward rounds, with the keys reversed, undo
  // encryption even though the final swap is left out.
  if (decrypt) std::swap(left, right);  // the halves change roles going back
  for (int round = 0; round < 16; ++round) {
    const auto f = RoundFunction(right, subkeys_[decrypt ? 15 - round : round]);
    std::array<std::uint8_t, 32> next{};
    for (int i = 0; i < 32; ++i) next[i] = left[i] ^ f[i];
    left = right;
    right = next;
  }
  if (decrypt) std::swap(left, right);
  Bits64 joined{};
  for (int i = 0; i < 32; ++i) {
    joined[i] = left[i];
    joined[32 + i] = right[i];
  }
  BitsToBytes(Permute(joined, kFinalPermutation), out);
}

std::string PasswordCipher::Encipher(std::string_view text) const {
  std::string padded(text);
  // Rounds the length up to a multiple of 8, so 10 bytes become 16; empty text yields empty
  // output.
  padded.resize((text.size() + 7) / 8 * 8, '\0');
  std::string out(padded.size(), '\0');
  for (std::size_t i = 0; i < padded.size(); i += 8) Crypt(padded.data() + i, out.data() + i, false);
  return out;
}

std::string PasswordCipher::Decipher(std::string_view bytes) const {
  std::string padded(bytes);
  padded.resize((bytes.size() + 7) / 8 * 8, '\0');
  std::string out(padded.size(), '\0');
  for (std::size_t i = 0; i < padded.size(); i += 8) Crypt(padded.data() + i, out.data() + i, true);
  // Drops the zero padding and anything after a zero byte inside the text; with no zero byte, find
  // returns npos and the whole output is kept.
  return out.substr(0, out.find('\0'));
}

}  // namespace ygz
