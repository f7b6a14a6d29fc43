#include "net/des_cipher.h"

#include "net/des_tables.h"

#include <array>

namespace ygz {
namespace {

using namespace des;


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

// f(R, K): E expands R to eight overlapping 6-bit groups (bits 4i..4i+5 of
// R rotated right by one, wrapping around), each mixed with its key group
// and passed through S and P. R rotated right by 3 holds the groups of
// S-boxes 1, 3, 5 and 7 in the low six bits of its bytes, rotated right by 7
// those of 8, 2, 4 and 6, so the whole expansion is two rotations.
std::uint32_t RoundFunction(std::uint32_t r, const std::array<std::uint32_t, 2>& key) {
  const std::uint32_t odd = ((r >> 3) | (r << 29)) ^ key[0];
  const std::uint32_t even = ((r >> 7) | (r << 25)) ^ key[1];
  return kTables.sp[0][(odd >> 24) & 0x3F] | kTables.sp[2][(odd >> 16) & 0x3F] | kTables.sp[4][(odd >> 8) & 0x3F] |
         kTables.sp[6][odd & 0x3F] | kTables.sp[7][(even >> 24) & 0x3F] | kTables.sp[1][(even >> 16) & 0x3F] |
         kTables.sp[3][(even >> 8) & 0x3F] | kTables.sp[5][even & 0x3F];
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
    auto group = [k](int box) { return static_cast<std::uint32_t>((k >> (42 - 6 * box)) & 0x3F); };
    cipher.roundKeys_[round] = {group(0) << 24 | group(2) << 16 | group(4) << 8 | group(6),
                                group(7) << 24 | group(1) << 16 | group(3) << 8 | group(5)};
  }
  return cipher;
}

std::uint64_t DesCipher::Crypt(std::uint64_t block, bool decrypt) const {
  const std::uint64_t permuted = ApplyByteTable(kTables.initial, block);
  std::uint32_t l = static_cast<std::uint32_t>(permuted >> 32);
  std::uint32_t r = static_cast<std::uint32_t>(permuted);
  // Two rounds a step, so the halves trade places without copies.
  const int first = decrypt ? 15 : 0;
  const int step = decrypt ? -1 : 1;
  for (int round = 0; round < 16; round += 2) {
    l ^= RoundFunction(r, roundKeys_[static_cast<std::size_t>(first + step * round)]);
    r ^= RoundFunction(l, roundKeys_[static_cast<std::size_t>(first + step * (round + 1))]);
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
