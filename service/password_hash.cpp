/*
 * Hashes and checks account passwords with OpenSSL's PBKDF2-HMAC-SHA256 at 10000 iterations,
 * giving a 32-byte digest from a random 16-byte salt. VerifyPassword derives again with the stored
 * salt and compares with CRYPTO_memcmp, whose time does not depend on where bytes differ.
 */
#include "password_hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace ygz::service {
namespace {

constexpr int kIterations = 10000;
constexpr int kDigestBytes = 32;
constexpr int kSaltBytes = 16;

std::string Derive(std::string_view password, const std::string& salt) {
  std::string out(kDigestBytes, '\0');
  PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                    reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), kIterations,
                    EVP_sha256(), kDigestBytes, reinterpret_cast<unsigned char*>(out.data()));
  return out;
}

}  // namespace

PasswordDigest HashPassword(std::string_view password) {
  PasswordDigest result;
  result.salt.assign(kSaltBytes, '\0');
  RAND_bytes(reinterpret_cast<unsigned char*>(result.salt.data()), kSaltBytes);
  result.digest = Derive(password, result.salt);
  return result;
}

bool VerifyPassword(std::string_view password, const PasswordDigest& stored) {
  // The length check keeps the fixed-length compare inside the stored digest.
  if (stored.digest.size() != kDigestBytes) return false;
  std::string candidate = Derive(password, stored.salt);
  return CRYPTO_memcmp(candidate.data(), stored.digest.data(), kDigestBytes) == 0;
}

}  // namespace ygz::service
