#pragma once

#include <atomic>
#include <exception>
#include <string>
#include <utility>

namespace ygz {

class ClientLog;

// Guards the work of a thread: what escapes a run is caught there, the run
// ends as a failure and the program goes on (an exception leaving a thread
// would end the process). The first escape is written to the log with the
// operation's name; later ones of the same guard, a loop failing on every
// pass, are only counted, so the log cannot grow without bound.
class WorkGuard {
 public:
  // Null log: the process-wide log.
  explicit WorkGuard(std::string operation, ClientLog* log = nullptr);
  WorkGuard(const WorkGuard&) = delete;
  WorkGuard& operator=(const WorkGuard&) = delete;

  // True when work returned, false when something escaped it.
  template <typename Work>
  bool Run(Work&& work) noexcept {
    try {
      std::forward<Work>(work)();
      return true;
    } catch (const std::exception& error) {
      Escaped(error.what());
    } catch (...) {
      Escaped("unknown exception");
    }
    return false;
  }

  const std::string& Operation() const { return operation_; }
  int Escapes() const { return escapes_.load(); }

 private:
  void Escaped(const char* what) noexcept;

  std::string operation_;
  ClientLog* log_;
  std::atomic<int> escapes_{0};
};

}  // namespace ygz
