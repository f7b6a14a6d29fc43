/*
 * Converts between UTF-16 and a Windows code page with the Win32 conversion calls. Each result is
 * sized by a first call and filled by a second. Widen and Narrow fix the code page to UTF-8.
 */
#include "platform/wide_text.h"

#include <windows.h>

namespace ygz::ui {

std::wstring WidenFrom(std::string_view text, unsigned codePage) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int n = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  // An input the conversion rejects gives an empty string, the same as empty input, rather than an
  // error.
  if (n <= 0) return {};
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), size, out.data(), n);
  return out;
}

std::string NarrowTo(std::wstring_view utf16, unsigned codePage) {
  if (utf16.empty()) return {};
  const int size = static_cast<int>(utf16.size());
  const int n = WideCharToMultiByte(codePage, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(codePage, 0, utf16.data(), size, out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring Widen(std::string_view utf8) { return WidenFrom(utf8, CP_UTF8); }

std::string Narrow(std::wstring_view utf16) { return NarrowTo(utf16, CP_UTF8); }

}  // namespace ygz::ui
