#include "app/stored_password.h"

#include "base/base64.h"

namespace ygz {

namespace {

// Every DPAPI blob starts with its format version, a DWORD 1; what follows
// (the provider's id) differs between Windows and Wine.
constexpr unsigned char kBlobVersion[] = {0x01, 0x00, 0x00, 0x00};
constexpr std::size_t kMinimumBlobSize = 20;

}  // namespace

bool IsProtectedBlob(std::string_view bytes) {
  if (bytes.size() < kMinimumBlobSize) return false;
  for (std::size_t i = 0; i < sizeof kBlobVersion; ++i) {
    if (static_cast<unsigned char>(bytes[i]) != kBlobVersion[i]) return false;
  }
  return true;
}

std::string EncodeStoredPassword(std::string_view password, const PasswordCipher& cipher,
                                 PasswordProtector* protector) {
  if (protector) {
    if (const auto blob = protector->Protect(password); blob && IsProtectedBlob(*blob)) return Base64Encode(*blob);
  }
  return Base64Encode(cipher.Encipher(password));
}

std::string DecodeStoredPassword(std::string_view stored, bool firstStart, const PasswordCipher& cipher,
                                 PasswordProtector* protector) {
  if (stored.empty()) return {};
  if (!firstStart || IsProtectedBlob(Base64Decode(stored).value_or(std::string()))) {
    const std::optional<std::string> bytes = Base64Decode(stored);
    if (!bytes) return {};
    // Cipher output may start like a blob by chance: then unprotecting fails
    // and the cipher reads it.
    if (IsProtectedBlob(*bytes) && protector) {
      if (auto plain = protector->Unprotect(*bytes)) return *plain;
    }
    return IsProtectedBlob(*bytes) && !protector ? std::string() : cipher.Decipher(*bytes);
  }
  return cipher.Decipher(stored);
}

}  // namespace ygz
