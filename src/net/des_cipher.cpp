#include "net/des_cipher.h"

#include <array>

namespace ygz {
namespace {

// The tables of FIPS 46, positions counted from 1 at the most significant bit.
constexpr std::uint8_t kInitialPermutation[64] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
    62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
    57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};

constexpr std::uint8_t kFinalPermutation[64] = {
    40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
    38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
    36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
    34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25};

constexpr std::uint8_t kPermutationP[32] = {
    16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
    2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};

constexpr std::uint8_t kPermutedChoice1[56] = {
    57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
    10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
    14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};

constexpr std::uint8_t kPermutedChoice2[48] = {
    14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10,
    23, 19, 12, 4,  26, 8,  16, 7,  27, 20, 13, 2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48,
    44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

constexpr std::uint8_t kShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

constexpr std::uint8_t kSBoxes[8][4][16] = {
    {{14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7},
     {0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8},
     {4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0},
     {15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13}},
    {{15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10},
     {3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5},
     {0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15},
     {13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9}},
    {{10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8},
     {13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1},
     {13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7},
     {1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12}},
    {{7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15},
     {13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9},
     {10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4},
     {3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14}},
    {{2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9},
     {14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6},
     {4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14},
     {11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3}},
    {{12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11},
     {10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8},
     {9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6},
     {4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13}},
    {{4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1},
     {13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6},
     {1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2},
     {6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12}},
    {{13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7},
     {1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2},
     {7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8},
     {2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11}}};

// Output bit i (from the top of an outBits-wide value) is input bit table[i]
// (from the top of an inBits-wide value).
constexpr std::uint64_t Permute(std::uint64_t in, const std::uint8_t* table, int outBits, int inBits) {
  std::uint64_t out = 0;
  for (int i = 0; i < outBits; ++i) {
    out = (out << 1) | ((in >> (inBits - table[i])) & 1u);
  }
  return out;
}

// The block permutations and the S-boxes followed by P, as lookup tables
// derived from the standard tables above, so a block costs table reads
// rather than bit loops.
struct Tables {
  std::uint64_t initial[8][256];
  std::uint64_t final[8][256];
  std::uint32_t sp[8][64];
};

constexpr Tables BuildTables() {
  Tables t{};
  for (int byte = 0; byte < 8; ++byte) {
    for (int v = 0; v < 256; ++v) {
      const std::uint64_t in = static_cast<std::uint64_t>(v) << (56 - 8 * byte);
      t.initial[byte][v] = Permute(in, kInitialPermutation, 64, 64);
      t.final[byte][v] = Permute(in, kFinalPermutation, 64, 64);
    }
  }
  for (int box = 0; box < 8; ++box) {
    for (int v = 0; v < 64; ++v) {
      const int row = ((v >> 4) & 2) | (v & 1);
      const int column = (v >> 1) & 0xF;
      const std::uint64_t s = static_cast<std::uint64_t>(kSBoxes[box][row][column]) << (28 - 4 * box);
      t.sp[box][v] = static_cast<std::uint32_t>(Permute(s, kPermutationP, 32, 32));
    }
  }
  return t;
}

constexpr Tables kTables = BuildTables();

std::uint64_t ApplyByteTable(const std::uint64_t (&table)[8][256], std::uint64_t block) {
  std::uint64_t out = 0;
  for (int byte = 0; byte < 8; ++byte) out |= table[byte][(block >> (56 - 8 * byte)) & 0xFF];
  return out;
}

// f(R, K): E expands R to eight overlapping 6-bit groups (bits 4i..4i+5,
// wrapping around), each mixed with its key group and passed through S and P.
std::uint32_t RoundFunction(std::uint32_t r, const std::array<std::uint8_t, 8>& key) {
  const std::uint32_t rotated = (r >> 1) | (r << 31);
  const std::uint64_t doubled = (static_cast<std::uint64_t>(rotated) << 32) | rotated;
  std::uint32_t out = 0;
  for (int box = 0; box < 8; ++box) {
    const auto group = static_cast<std::uint8_t>((doubled >> (58 - 4 * box)) & 0x3F);
    out |= kTables.sp[box][group ^ key[box]];
  }
  return out;
}

std::uint64_t LoadBlock(const char* p) {
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return v;
}

void StoreBlock(std::uint64_t v, char* p) {
  for (int i = 7; i >= 0; --i) {
    p[i] = static_cast<char>(v & 0xFF);
    v >>= 8;
  }
}

}  // namespace

std::optional<DesCipher> DesCipher::FromKey(std::string_view key) {
  if (key.size() != kDesKeySize) return std::nullopt;
  DesCipher cipher;
  const std::uint64_t cd = Permute(LoadBlock(key.data()), kPermutedChoice1, 56, 64);
  std::uint32_t c = static_cast<std::uint32_t>(cd >> 28) & 0xFFFFFFF;
  std::uint32_t d = static_cast<std::uint32_t>(cd) & 0xFFFFFFF;
  for (int round = 0; round < 16; ++round) {
    const int s = kShifts[round];
    c = ((c << s) | (c >> (28 - s))) & 0xFFFFFFF;
    d = ((d << s) | (d >> (28 - s))) & 0xFFFFFFF;
    const std::uint64_t k = Permute((static_cast<std::uint64_t>(c) << 28) | d, kPermutedChoice2, 48, 56);
    for (int box = 0; box < 8; ++box) {
      cipher.roundKeys_[round][box] = static_cast<std::uint8_t>((k >> (42 - 6 * box)) & 0x3F);
    }
  }
  return cipher;
}

std::uint64_t DesCipher::Crypt(std::uint64_t block, bool decrypt) const {
  const std::uint64_t permuted = ApplyByteTable(kTables.initial, block);
  std::uint32_t l = static_cast<std::uint32_t>(permuted >> 32);
  std::uint32_t r = static_cast<std::uint32_t>(permuted);
  for (int round = 0; round < 16; ++round) {
    const auto& key = roundKeys_[decrypt ? 15 - round : round];
    const std::uint32_t next = l ^ RoundFunction(r, key);
    l = r;
    r = next;
  }
  // The halves are not swapped after the last round: the pre-output is R16 L16.
  return ApplyByteTable(kTables.final, (static_cast<std::uint64_t>(r) << 32) | l);
}

std::uint64_t DesCipher::EncryptBlock(std::uint64_t block) const { return Crypt(block, false); }
std::uint64_t DesCipher::DecryptBlock(std::uint64_t block) const { return Crypt(block, true); }

std::string DesCipher::CryptEcb(std::string_view text, bool decrypt) const {
  std::string out((text.size() + kDesBlockSize - 1) / kDesBlockSize * kDesBlockSize, '\0');
  out.replace(0, text.size(), text);
  for (std::size_t offset = 0; offset < out.size(); offset += kDesBlockSize) {
    StoreBlock(Crypt(LoadBlock(out.data() + offset), decrypt), out.data() + offset);
  }
  return out;
}

std::string DesCipher::EncryptEcb(std::string_view plain) const { return CryptEcb(plain, false); }
std::string DesCipher::DecryptEcb(std::string_view cipher) const { return CryptEcb(cipher, true); }

}  // namespace ygz
