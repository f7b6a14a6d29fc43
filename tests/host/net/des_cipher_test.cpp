/*
 * Checks ygz::DesCipher against fixed known-answer vectors, for its key-length and zero-padding
 * rules, and against OpenSSL's DES-ECB on random keys and texts. Keys and blocks are written in
 * hex, turned into bytes by HexDecode, and compared after HexEncode so that a mismatch prints
 * readably. The OpenSslDes helper loads OpenSSL's providers once and runs unpadded ECB, so its
 * output lines up block for block with EncryptEcb and DecryptEcb.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <cstdint>
#include <random>
#include <string>

#include "net/des_cipher.h"
#include "net/hex.h"

namespace {

// The optional is dereferenced unchecked, so only valid hex written in the tests may be passed.
std::string Bytes(const std::string& hex) { return *ygz::HexDecode(hex); }

// Likewise unchecked: every key given here must decode to eight bytes.
ygz::DesCipher Cipher(const std::string& hexKey) { return *ygz::DesCipher::FromKey(Bytes(hexKey)); }

// Published known answers: the worked example of the standard's tutorials and
// entries of the NIST validation tables (variable plaintext, variable key,
// permutation and substitution tests) and of the classic "Now is t" vector.
TEST(DesCipher, MatchesPublishedKnownAnswers) {
  struct Vector {
    const char* key;
    const char* plain;
    const char* cipher;
  } vectors[] = {
      {"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},
      {"0123456789ABCDEF", "4E6F772069732074", "3FA40E8A984D4815"},
      {"0101010101010101", "8000000000000000", "95F8A5E5DD31D900"},
      {"0101010101010101", "4000000000000000", "DD7F121CA5015619"},
      {"0101010101010101", "0000000000000001", "166B40B44ABA4BD6"},
      {"8001010101010101", "0000000000000000", "95A8D72813DAA94D"},
      {"0101010101010102", "0000000000000000", "869EFD7F9F265A09"},
      {"1046913489980131", "0000000000000000", "88D55E54F54C97B4"},
      {"7CA110454A1A6E57", "01A1D6D039776742", "690F5B0D9A26939B"},
      {"0E329232EA6D0D73", "8787878787878787", "0000000000000000"},
  };
  for (const auto& v : vectors) {
    const ygz::DesCipher cipher = Cipher(v.key);
    // Each vector is tried in both directions. Encryption must give the cipher column, and
    // decryption must give the plain column back.
    EXPECT_EQ(ygz::HexEncode(cipher.EncryptEcb(Bytes(v.plain))), v.cipher) << v.key << " " << v.plain;
    EXPECT_EQ(ygz::HexEncode(cipher.DecryptEcb(Bytes(v.cipher))), v.plain) << v.key << " " << v.cipher;
  }
}

TEST(DesCipher, ParityBitsOfTheKeyDoNotMatter) {
  const auto a = Cipher("133457799BBCDFF1");
  // The two keys differ only in bit 0 of some bytes (0x13 against 0x12, 0x57 against 0x56, 0xF1
  // against 0xF0). DES drops those bits from the key, so both keys must encrypt the block alike.
  const auto b = Cipher("123456789ABCDEF0");  // the same key with every low bit flipped
  EXPECT_EQ(a.EncryptBlock(0x0123456789ABCDEFull), b.EncryptBlock(0x0123456789ABCDEFull));
}

TEST(DesCipher, KeyMustBeEightBytes) {
  // The empty key and keys of seven and nine bytes are refused, and only exactly eight bytes pass.
  EXPECT_FALSE(ygz::DesCipher::FromKey(""));
  EXPECT_FALSE(ygz::DesCipher::FromKey("KPD@RWM"));
  EXPECT_FALSE(ygz::DesCipher::FromKey("KPD@RWMZ!"));
  EXPECT_TRUE(ygz::DesCipher::FromKey(ygz::kProductKey));
}

TEST(DesCipher, EcbPadsOnlyAPartialLastBlockWithZeros) {
  const auto cipher = *ygz::DesCipher::FromKey(ygz::kProductKey);
  for (std::size_t n : {0u, 1u, 7u, 8u, 9u, 16u, 17u}) {
    const std::string plain(n, 'a');
    const std::string encrypted = cipher.EncryptEcb(plain);
    // (n + 7) / 8 * 8 rounds up to whole blocks: 0 stays 0, 1 and 8 give 8, 9 and 16 give 16, and
    // 17 gives 24.
    EXPECT_EQ(encrypted.size(), (n + 7) / 8 * 8) << n;
    std::string expected = plain;
    // Decryption keeps the zero padding, so the expected text is the plain text filled with zero
    // bytes up to the ciphertext length.
    expected.resize(encrypted.size(), '\0');
    EXPECT_EQ(cipher.DecryptEcb(encrypted), expected) << n;
  }
  // Identical blocks encrypt alike (no chaining).
  const std::string twice = cipher.EncryptEcb("ABCDEFGHABCDEFGH");
  EXPECT_EQ(twice.substr(0, 8), twice.substr(8, 8));
}

class OpenSslDes {
 public:
  OpenSslDes() {
    // Explicitly loading one provider stops the default provider from loading on its own, so both
    // are loaded. Ready() then reports whether DES-ECB could be fetched.
    legacy_ = OSSL_PROVIDER_load(nullptr, "legacy");
    default_ = OSSL_PROVIDER_load(nullptr, "default");
    cipher_ = EVP_CIPHER_fetch(nullptr, "DES-ECB", nullptr);
  }
  ~OpenSslDes() {
    EVP_CIPHER_free(cipher_);
    if (default_) OSSL_PROVIDER_unload(default_);
    if (legacy_) OSSL_PROVIDER_unload(legacy_);
  }
  bool Ready() const { return cipher_ != nullptr; }

  std::string Crypt(const std::string& key, const std::string& in, bool encrypt) const {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // Leaves room for one extra block, the most that EVP_CipherUpdate and EVP_CipherFinal_ex can
    // add between them. The string is cut back to the written length afterwards.
    std::string out(in.size() + 8, '\0');
    int len = 0;
    int tail = 0;
    EVP_CipherInit_ex(ctx, cipher_, nullptr, reinterpret_cast<const unsigned char*>(key.data()), nullptr,
                      encrypt ? 1 : 0);
    // Padding is off, so output lengths stay equal to input lengths and match EncryptEcb on whole
    // blocks.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len,
                     reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size()));
    EVP_CipherFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + len, &tail);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(static_cast<std::size_t>(len + tail));
    return out;
  }

 private:
  OSSL_PROVIDER* legacy_ = nullptr;
  OSSL_PROVIDER* default_ = nullptr;
  EVP_CIPHER* cipher_ = nullptr;
};

TEST(DesCipher, AgreesWithOpenSslOnRandomKeysAndTexts) {
  OpenSslDes openssl;
  ASSERT_TRUE(openssl.Ready()) << "OpenSSL's legacy provider offers no DES-ECB";
  std::mt19937_64 random(20240517);
  for (int round = 0; round < 300; ++round) {
    std::string key(8, '\0');
    for (char& c : key) c = static_cast<char>(random());
    // Lengths run from 8 to 128 bytes, always whole blocks, so zero padding never enters the
    // comparison.
    std::string plain(8 * (1 + random() % 16), '\0');
    for (char& c : plain) c = static_cast<char>(random());
    const auto cipher = *ygz::DesCipher::FromKey(key);
    const std::string ours = cipher.EncryptEcb(plain);
    ASSERT_EQ(ygz::HexEncode(ours), ygz::HexEncode(openssl.Crypt(key, plain, true))) << round;
    ASSERT_EQ(cipher.DecryptEcb(ours), plain) << round;
    // Decrypting the random plain text as if it were ciphertext checks the decrypt direction
    // against OpenSSL on input that EncryptEcb did not produce.
    ASSERT_EQ(ygz::HexEncode(cipher.DecryptEcb(plain)), ygz::HexEncode(openssl.Crypt(key, plain, false))) << round;
  }
}

}  // namespace
