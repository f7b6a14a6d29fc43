/*
 * Tests the block cipher for remembered passwords and the stored form built around it. Encipher
 * pads to whole 8-byte blocks, and Decipher gives back the exact text. EncodeStoredPassword gives
 * Base64 of the enciphered text without a protector and a different form with one.
 * DecodeStoredPassword reads either form and yields empty text when it cannot.
 */
#include <gtest/gtest.h>

#include <random>

#include "app/password_cipher.h"
#include "app/stored_password.h"
#include "base/base64.h"

namespace {

const std::string kKey("wendfix\0", 8);

TEST(PasswordCipher, RoundTripsPasswordsOfEveryLength) {
  const ygz::PasswordCipher cipher(kKey);
  std::mt19937 random(7);
  for (std::size_t length = 1; length <= 33; ++length) {
    std::string password;
    // Printable ASCII from '!' through '~', 94 characters, drawn from a fixed seed so every run is
    // the same.
    for (std::size_t i = 0; i < length; ++i) password += static_cast<char>('!' + random() % 94);
    const std::string enciphered = cipher.Encipher(password);
    // Rounded up to whole 8-byte blocks: 1 to 8 characters give 8 bytes, 9 give 16 and 33 give 40.
    EXPECT_EQ(enciphered.size(), (length + 7) / 8 * 8) << length;
    EXPECT_NE(enciphered.substr(0, length), password);
    EXPECT_EQ(cipher.Decipher(enciphered), password) << length;
  }
}

TEST(PasswordCipher, KeyAndEveryInputBitMatter) {
  const ygz::PasswordCipher cipher(kKey);
  // This key differs from kKey in a single byte.
  const ygz::PasswordCipher other(std::string("wendfiy\0", 8));
  EXPECT_NE(cipher.Encipher("demo123"), other.Encipher("demo123"));
  // One flipped bit changes about half of the block.
  const std::string a = cipher.Encipher("demo1234");
  const std::string b = cipher.Encipher("demo1235");
  int differing = 0;
  for (std::size_t i = 0; i < 8; ++i) differing += __builtin_popcount(static_cast<unsigned char>(a[i] ^ b[i]));
  // Between 17 and 47 of the block's 64 bits must differ.
  EXPECT_GT(differing, 16);
  EXPECT_LT(differing, 48);
  // Blocks are independent (electronic codebook).
  EXPECT_EQ(cipher.Encipher("abcdefghabcdefgh").substr(0, 8), cipher.Encipher("abcdefgh"));
}

// A stand-in for the system's protection: a valid blob header, then the
// bytes reversed.
class FakeProtector : public ygz::PasswordProtector {
 public:
  // Twenty fixed bytes placed before the reversed text; Unprotect drops exactly that many.
  static std::string Header() {
    return std::string("\x01\x00\x00\x00\xD0\x8C\x9D\xDF\x01\x15\xD1\x11\x8C\x7A\x00\xC0\x4F\xC2\x97\xEB", 20);
  }
  std::optional<std::string> Protect(std::string_view plain) override {
    return Header() + std::string(plain.rbegin(), plain.rend());
  }
  std::optional<std::string> Unprotect(std::string_view blob) override {
    const std::string_view body = blob.substr(20);
    return std::string(body.rbegin(), body.rend());
  }
};

TEST(StoredPassword, ReadsEveryFormItMayFind) {
  const ygz::PasswordCipher cipher(kKey);
  FakeProtector protector;
  const std::string legacy = ygz::EncodeStoredPassword("demo123", cipher, nullptr);
  EXPECT_EQ(legacy, ygz::Base64Encode(cipher.Encipher("demo123")));
  const std::string guarded = ygz::EncodeStoredPassword("demo123", cipher, &protector);
  EXPECT_NE(guarded, legacy);

  struct Case {
    const char* name;
    std::string stored;
    bool firstStart;
    ygz::PasswordProtector* protector;
    std::string expected;
  } cases[] = {
      {"cipher form", legacy, false, &protector, "demo123"},
      {"protected form", guarded, false, &protector, "demo123"},
      {"protected, first start", guarded, true, &protector, "demo123"},
      {"protected, no protector", guarded, false, nullptr, ""},
      {"raw first-start form", cipher.Encipher("demo123"), true, nullptr, "demo123"},
      {"not Base64", "@@@", false, nullptr, ""},
      {"empty", "", false, nullptr, ""},
  };
  // Raw enciphered bytes, not Base64, are read back in the first-start case. Protected text with
  // no protector, text that is not Base64 and empty text all read as empty.
  for (const Case& c : cases) {
    EXPECT_EQ(ygz::DecodeStoredPassword(c.stored, c.firstStart, cipher, c.protector), c.expected) << c.name;
  }
}

}  // namespace
