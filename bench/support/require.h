#pragma once

#include <cstdio>
#include <cstdlib>

namespace ygz::bench {

// A benchmark whose set-up or statement fails would measure nothing: stop
// the program at once instead of printing a meaningless time.
inline void Require(bool ok) {
  if (ok) return;
  std::fputs("benchmark: a store call failed\n", stderr);
  std::abort();
}

}  // namespace ygz::bench
