#pragma once

#include <cstdint>
#include <optional>

#include "base/clock.h"

namespace ygz {

// When the main window tries to log in again after the service became
// unreachable: the request client arms the first attempt 130 s after the
// failure; an attempt that fails is followed by another every 6 s until one
// succeeds. Only the first attempt after a failure shows the offline notice.
// The window's timer 22 is the tick; this keeps the deadlines on the
// application's clock. One thread (the window's) uses it.
class ReconnectSequence {
 public:
  static constexpr unsigned kFirstPeriodMs = 130000;
  static constexpr unsigned kRetryPeriodMs = 6000;

  explicit ReconnectSequence(const Clock& clock) : clock_(clock) {}

  // The request client armed the timer (ignored while attempts are under way).
  void Arm(unsigned periodMs);
  // An accepted reply: nothing is pending any more (an attempt that is
  // running finishes on its own).
  void Kill();

  bool Due() const;
  std::optional<std::int64_t> Deadline() const { return deadline_; }
  bool Attempting() const { return attempting_; }
  bool Running() const { return running_; }

  struct Attempt {
    bool start = false;       // false: not due, or an attempt is running
    bool showNotice = false;  // the first attempt after a failure
  };
  // The timer fired: starts an attempt when one is due.
  Attempt Begin();
  // The user asked to reconnect: starts an attempt now unless one is
  // running; it shows no notice.
  Attempt BeginNow();
  // The outcome of the attempt's re-login (0 success): the period until the
  // next attempt, 0 when the session is back.
  unsigned End(int reloginResult);

 private:
  const Clock& clock_;
  std::optional<std::int64_t> deadline_;
  bool attempting_ = false;  // an attempt has failed since the last success
  bool running_ = false;
};

}  // namespace ygz
