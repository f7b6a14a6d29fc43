#include "app/stored_password.h"

#include "base/base64.h"

namespace ygz {

namespace {

// DWORD version 1, then the DPAPI provider GUID df9d8cd0-1501-11d1-8c7a-00c04fc297eb.
constexpr unsigned char kBlobHeader[] = {0x01, 0x00, 0x00, 0x00, 0xD0, 0x8C, 0x9D, 0xDF, 0x01, 0x15,
                                         0xD1, 0x11, 0x8C, 0x7A, 0x00, 0xC0, 0x4F, 0xC2, 0x97, 0xEB};

}  // namespace

bool IsProtectedBlob(std::string_view bytes) {
  if (bytes.size() <= sizeof kBlobHeader) return false;
  for (std::size_t i = 0; i < sizeof kBlobHeader; ++i) {
    if (static_cast<unsigned char>(bytes[i]) != kBlobHeader[i]) return false;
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
    if (IsProtectedBlob(*bytes)) {
      if (!protector) return {};
      return protector->Unprotect(*bytes).value_or(std::string());
    }
    return cipher.Decipher(*bytes);
  }
  return cipher.Decipher(stored);
}

}  // namespace ygz
