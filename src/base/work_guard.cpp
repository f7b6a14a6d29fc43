#include "base/work_guard.h"

#include "base/client_log.h"

namespace ygz {

WorkGuard::WorkGuard(std::string operation, ClientLog* log) : operation_(std::move(operation)), log_(log) {}

void WorkGuard::Escaped(const char* what) noexcept {
  if (escapes_.fetch_add(1) != 0) return;
  // Writing may fail as well (no memory left): the work has ended either way.
  try {
    ClientLog& log = log_ ? *log_ : ClientLog::Instance();
    log.Write(operation_ + " failed: " + what + "\n");
  } catch (...) {
  }
}

}  // namespace ygz
