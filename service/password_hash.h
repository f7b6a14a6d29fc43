#pragma once

#include <string>
#include <string_view>

namespace ygz::service {

// Account passwords are kept only as salted PBKDF2-HMAC-SHA256 digests.
struct PasswordDigest {
  std::string salt;
  std::string digest;
};

PasswordDigest HashPassword(std::string_view password);
bool VerifyPassword(std::string_view password, const PasswordDigest& stored);

}  // namespace ygz::service
