/*
 * Keeps recent logins in memory so a repeat login needs no slow check. Each user name maps to an
 * HMAC-SHA256 of its password, keyed with a random per-process secret, together with its account.
 * Remember stores or replaces an entry, and Find compares digests under the lock.
 */
#include "verified_logins.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

namespace ygz::service {

VerifiedLogins::VerifiedLogins() : secret_(32, '\0') {
  RAND_bytes(reinterpret_cast<unsigned char*>(secret_.data()), static_cast<int>(secret_.size()));
}

std::string VerifiedLogins::Key(std::string_view password) const {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  HMAC(EVP_sha256(), secret_.data(), static_cast<int>(secret_.size()),
       reinterpret_cast<const unsigned char*>(password.data()), password.size(), digest, &size);
  return std::string(reinterpret_cast<const char*>(digest), size);
}

std::optional<Account> VerifiedLogins::Find(std::string_view userName, std::string_view password) const {
  const std::string key = Key(password);
  std::lock_guard guard(lock_);
  const auto found = entries_.find(userName);
  // The sizes are compared first because CRYPTO_memcmp needs equal lengths, and its running time
  // does not depend on where two digests differ.
  if (found == entries_.end() || found->second.first.size() != key.size() ||
      CRYPTO_memcmp(found->second.first.data(), key.data(), key.size()) != 0) {
    return std::nullopt;
  }
  return found->second.second;
}

void VerifiedLogins::Remember(std::string_view userName, std::string_view password, const Account& account) {
  std::string key = Key(password);
  std::lock_guard guard(lock_);
  // When the map is full it is emptied instead of losing one entry, so the 1025th distinct name
  // starts a fresh map holding only itself.
  if (entries_.size() >= kMaxEntries) entries_.clear();
  entries_.insert_or_assign(std::string(userName), std::make_pair(std::move(key), account));
}

void VerifiedLogins::Clear() {
  std::lock_guard guard(lock_);
  entries_.clear();
}

}  // namespace ygz::service
