#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/password_cipher.h"

namespace ygz {

// Protection of remembered passwords by the operating system (DPAPI on
// Windows), bound to the user's account.
class PasswordProtector {
 public:
  virtual ~PasswordProtector() = default;
  virtual std::optional<std::string> Protect(std::string_view plain) = 0;
  virtual std::optional<std::string> Unprotect(std::string_view blob) = 0;
};

// Whether stored bytes may be a DPAPI blob (they start with the blob format
// version) rather than the cipher's output.
bool IsProtectedBlob(std::string_view bytes);

// The text to store in Users.LoginPass: Base64 of the protected password, or
// of the enciphered password when no protector is given (or it fails).
std::string EncodeStoredPassword(std::string_view password, const PasswordCipher& cipher,
                                 PasswordProtector* protector);

// The password from Users.LoginPass. On the first start after an
// installation the stored value is the enciphered bytes themselves, without
// Base64. Unreadable values give an empty password.
std::string DecodeStoredPassword(std::string_view stored, bool firstStart, const PasswordCipher& cipher,
                                 PasswordProtector* protector);

}  // namespace ygz
