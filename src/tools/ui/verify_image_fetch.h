#pragma once

#include <string>

namespace ygz::ui {

// What the fetch of a verification picture brought: the code of its steps
// (0 done, 1 not sent, 2 malformed Set-Cookie, 4 status other than 200,
// 5 platform error), the cookie value of its first Set-Cookie header (empty
// when none or malformed) and the picture's bytes, kept in memory.
struct VerifyImage {
  int code = 5;
  std::string cookie;
  std::string picture;
};

// GET of the picture on a session of its own (30 s connect time-out, six
// retries), without the platform's cookie store: the cookie is ours to
// hand to the trace request.
VerifyImage FetchVerifyImage(const std::string& url);

}  // namespace ygz::ui
