/*
 * Implements the shared link state. Every method takes the one mutex, so reading a snapshot,
 * changing a counter or testing and setting the reconnect flag each happens as one step against
 * the others. The Try methods let only one of several racing callers change the flag.
 */
#include "net/online_state.h"

namespace ygz {

OnlineState::Snapshot OnlineState::Get() const {
  std::lock_guard lock(mutex_);
  return state_;
}

void OnlineState::MarkReply(std::int64_t nowMs) {
  std::lock_guard lock(mutex_);
  state_.online = true;
  state_.lastReplyTime = nowMs;
}

void OnlineState::MarkStarted(std::int64_t nowMs) {
  std::lock_guard lock(mutex_);
  state_.online = true;
  state_.lastReplyTime = nowMs;
  state_.offlineSince = nowMs;
}

void OnlineState::MarkUnreachable(std::int64_t nowMs) {
  std::lock_guard lock(mutex_);
  // OfflineSince keeps the start of an outage. For example, a failure at 5000 that follows one at
  // 2000 while the link is still offline leaves the value at 2000.
  if (state_.online) state_.offlineSince = nowMs;
  state_.online = false;
}

void OnlineState::MarkOffline(std::int64_t nowMs) {
  std::lock_guard lock(mutex_);
  state_.online = false;
  state_.offlineSince = nowMs;
}

void OnlineState::SetOnline(bool online) {
  std::lock_guard lock(mutex_);
  state_.online = online;
}

int OnlineState::FailCount(Counter counter) const {
  std::lock_guard lock(mutex_);
  return counter == Counter::kState ? stateFailCount_ : generalFailCount_;
}

int OnlineState::AddFailure(Counter counter) {
  std::lock_guard lock(mutex_);
  // The increment happens under the lock, so two callers never see the same count.
  return ++(counter == Counter::kState ? stateFailCount_ : generalFailCount_);
}

void OnlineState::ResetFailures(Counter counter) {
  std::lock_guard lock(mutex_);
  (counter == Counter::kState ? stateFailCount_ : generalFailCount_) = 0;
}

bool OnlineState::TryArmReconnect() {
  std::lock_guard lock(mutex_);
  if (reconnectArmed_) return false;
  reconnectArmed_ = true;
  return true;
}

bool OnlineState::TryDisarmReconnect() {
  std::lock_guard lock(mutex_);
  if (!reconnectArmed_) return false;
  reconnectArmed_ = false;
  return true;
}

bool OnlineState::ReconnectArmed() const {
  std::lock_guard lock(mutex_);
  return reconnectArmed_;
}

}  // namespace ygz
