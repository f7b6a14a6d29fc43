/*
 * Tracks one optional deadline and two flags for re-login attempts. Arm sets the first deadline;
 * Begin, once Due, or BeginNow starts an attempt; End clears everything on success or sets the
 * retry deadline.
 */
#include "board/reconnect_sequence.h"

namespace ygz {

void ReconnectSequence::Arm(unsigned periodMs) {
  if (attempting_ || running_) return;
  deadline_ = clock_.NowMs() + periodMs;
}

void ReconnectSequence::Kill() {
  deadline_.reset();
  if (!running_) attempting_ = false;
}

bool ReconnectSequence::Due() const { return !running_ && deadline_ && clock_.NowMs() >= *deadline_; }

ReconnectSequence::Attempt ReconnectSequence::Begin() {
  if (!Due()) return {};
  // The notice shows only when no attempt has failed since the last success.
  Attempt attempt{true, !attempting_};
  deadline_.reset();
  running_ = true;
  attempting_ = true;
  return attempt;
}

ReconnectSequence::Attempt ReconnectSequence::BeginNow() {
  if (running_) return {};
  deadline_.reset();
  running_ = true;
  attempting_ = true;
  return {true, false};
}

unsigned ReconnectSequence::End(int reloginResult) {
  running_ = false;
  if (reloginResult == 0) {
    attempting_ = false;
    deadline_.reset();
    return 0;
  }
  deadline_ = clock_.NowMs() + kRetryPeriodMs;
  return kRetryPeriodMs;
}

}  // namespace ygz
