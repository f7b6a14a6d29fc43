/*
 * Wraps DPAPI for the password protector, so protecting and unprotecting share one routine that
 * differs only in the call it makes.
 */
#include "app/ui/dpapi_protector.h"

#include <windows.h>
#include <wincrypt.h>

namespace ygz::ui {

namespace {

std::optional<std::string> Run(std::string_view in, bool protect) {
  // DATA_BLOB takes a non-const pointer, hence the const_cast; the input is only read.
  DATA_BLOB input{static_cast<DWORD>(in.size()), reinterpret_cast<BYTE*>(const_cast<char*>(in.data()))};
  DATA_BLOB output{};
  // UI_FORBIDDEN makes the call fail rather than show a prompt; the description "ygz" is stored
  // inside the blob.
  const BOOL ok = protect ? CryptProtectData(&input, L"ygz", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &output)
                          : CryptUnprotectData(&input, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                                               &output);
  if (!ok) return std::nullopt;
  std::string result(reinterpret_cast<const char*>(output.pbData), output.cbData);
  // The output was allocated by DPAPI; it is zeroed before LocalFree so no plain password stays in
  // freed memory.
  SecureZeroMemory(output.pbData, output.cbData);
  LocalFree(output.pbData);
  return result;
}

}  // namespace

std::optional<std::string> DpapiProtector::Protect(std::string_view plain) { return Run(plain, true); }

std::optional<std::string> DpapiProtector::Unprotect(std::string_view blob) { return Run(blob, false); }

}  // namespace ygz::ui
