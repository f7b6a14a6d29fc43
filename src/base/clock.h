#pragma once

#include <atomic>
#include <cstdint>

namespace ygz {

// Wall-clock time in milliseconds since 1970. The core reads time only
// through a Clock it is given, so intervals of minutes (re-publishing,
// reconnection, outage classes) can be exercised in milliseconds.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t NowMs() const = 0;
};

class SystemClock final : public Clock {
 public:
  std::int64_t NowMs() const override;
  // The process-wide instance for production code.
  static SystemClock& Instance();
};

// A clock that moves only when told to; thread-safe.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(std::int64_t startMs = 0) : now_(startMs) {}
  std::int64_t NowMs() const override { return now_.load(); }
  void Advance(std::int64_t ms) { now_ += ms; }
  void Set(std::int64_t ms) { now_ = ms; }

 private:
  std::atomic<std::int64_t> now_;
};

}  // namespace ygz
