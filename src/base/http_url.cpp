/*
 * Checks a URL's scheme and a header value before outside text is used in a request.
 */
#include "base/http_url.h"

#include <cctype>
#include <string>

namespace ygz {

bool IsHttpUrl(std::string_view url) {
  const std::size_t colon = url.find("://");
  if (colon == std::string_view::npos) return false;
  std::string scheme;
  for (const char c : url.substr(0, colon)) scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return scheme == "http" || scheme == "https";
}

bool IsSafeHeaderValue(std::string_view value) {
  // The explicit length 3 includes the zero byte; without it the literal would end before '\0'.
  return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

}  // namespace ygz
