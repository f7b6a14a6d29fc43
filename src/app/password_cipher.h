#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ygz {

// The cipher of remembered passwords, kept so that passwords stored by
// earlier versions still read back. It is DES built from the standard tables
// with two differences: bytes become bits from their least significant bit
// (in the block, the key and each S-box's four output bits), and the halves
// are not swapped before the final permutation.
class PasswordCipher {
 public:
  // key: eight bytes (shorter keys are completed with zero bytes).
  explicit PasswordCipher(std::string_view key);

  // Eight characters at a time; a last partial block is completed with zero
  // bytes. The result is the concatenation of the output blocks.
  std::string Encipher(std::string_view text) const;
  // Blocks of eight bytes; the text up to its first zero byte.
  std::string Decipher(std::string_view bytes) const;

 private:
  using Bits64 = std::array<std::uint8_t, 64>;
  void Crypt(const char* in, char* out, bool decrypt) const;

  std::array<std::array<std::uint8_t, 48>, 16> subkeys_{};
};

}  // namespace ygz
