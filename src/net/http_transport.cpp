/*
 * True when a header value holds no CR, LF or NUL; the explicit length 3 keeps the NUL in the set.
 */
#include "net/http_transport.h"

namespace ygz {

bool IsSafeHeaderValue(std::string_view value) {
  return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

}  // namespace ygz
