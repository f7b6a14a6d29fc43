// Host implementation of the code-page seam, on iconv.
#include <iconv.h>

#include <cerrno>
#include <string>

#include "platform/code_page_conversion.h"

namespace ygz {

namespace {

std::string Convert(std::string_view text, const char* from, const char* to) {
  if (text.empty()) return {};
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(text);
  std::string out;
  out.reserve(text.size() * 2);
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char buffer[1024];
  while (inLeft > 0) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, sizeof buffer - outLeft);
    if (result == static_cast<std::size_t>(-1)) {
      if (errno == E2BIG) continue;
      // An invalid or cut-off sequence: write '?' for it and go on with the
      // next byte, as the Windows conversion does.
      out.push_back('?');
      ++in;
      --inLeft;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string GbkToUtf8(std::string_view gbk) { return Convert(gbk, "GBK", "UTF-8"); }

std::string Utf8ToGbk(std::string_view utf8) { return Convert(utf8, "UTF-8", "GBK//TRANSLIT"); }

}  // namespace ygz
