#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ygz {

// The service's protocol key: eight ASCII characters used as the eight DES
// key bytes. It is the default of a setting, never the only possible key.
inline constexpr std::string_view kProductKey = "KPD@RWMZ";
inline constexpr std::size_t kDesKeySize = 8;
inline constexpr std::size_t kDesBlockSize = 8;

// Single DES (FIPS 46): bit 1 is the most significant bit of the first byte;
// the parity bit of each key byte is dropped by PC-1. The key schedule is
// derived once per key.
class DesCipher {
 public:
  // The key must be exactly eight bytes; anything else gives nullopt.
  static std::optional<DesCipher> FromKey(std::string_view key);

  std::uint64_t EncryptBlock(std::uint64_t block) const;
  std::uint64_t DecryptBlock(std::uint64_t block) const;

  // Electronic codebook over a whole text. A last partial block is completed
  // with zero bytes, so the result is the length rounded up to a multiple of
  // eight; a length that is already a multiple of eight gets no extra block.
  std::string EncryptEcb(std::string_view plain) const;
  std::string DecryptEcb(std::string_view cipher) const;

 private:
  DesCipher() = default;
  std::uint64_t Crypt(std::uint64_t block, bool decrypt) const;
  std::string CryptEcb(std::string_view text, bool decrypt) const;

  // Sixteen round keys, each as its eight 6-bit groups (one per S-box) in
  // the bytes of two words, where the round function finds the expanded
  // half's groups: S-boxes 1, 3, 5, 7 and 8, 2, 4, 6, top byte first.
  std::array<std::array<std::uint32_t, 2>, 16> roundKeys_{};
};

}  // namespace ygz
