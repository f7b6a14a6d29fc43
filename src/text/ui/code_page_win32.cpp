// Windows implementation of the code-page seam: by way of UTF-16.
#include <windows.h>

#include <string>

#include "text/code_page.h"

namespace ygz {

namespace {

// The Windows code page identifier for GBK.
constexpr UINT kGbk = 936;

// Converts between two code pages by way of UTF-16. Each API is first called with no buffer to
// learn the size, then again to fill a buffer of exactly that size. Lengths are passed explicitly,
// so no terminating null is added and embedded nulls are carried over.
std::string Convert(std::string_view text, UINT from, UINT to) {
  // MultiByteToWideChar fails on a zero length, so empty input returns at once.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int wide = MultiByteToWideChar(from, 0, text.data(), size, nullptr, 0);
  // A failed sizing call gives empty text rather than a partial conversion.
  if (wide <= 0) return {};
  std::wstring utf16(static_cast<std::size_t>(wide), L'\0');
  MultiByteToWideChar(from, 0, text.data(), size, utf16.data(), wide);
  const int bytes = WideCharToMultiByte(to, 0, utf16.data(), wide, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(to, 0, utf16.data(), wide, out.data(), bytes, nullptr, nullptr);
  return out;
}

}  // namespace

std::string GbkToUtf8(std::string_view gbk) { return Convert(gbk, kGbk, CP_UTF8); }

std::string Utf8ToGbk(std::string_view utf8) { return Convert(utf8, CP_UTF8, kGbk); }

}  // namespace ygz
