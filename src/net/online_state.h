#pragma once

#include <cstdint>
#include <mutex>

namespace ygz {

// The process-wide state of the link to the service, shared by every thread
// that talks to it: whether the service answered lately, the refusal
// counters of the request client and whether the reconnect timer is armed.
// The application object owns one; every RequestClient updates it. All
// operations are atomic with respect to each other.
class OnlineState {
 public:
  struct Snapshot {
    bool online = false;
    std::int64_t lastReplyTime = 0;  // ms since 1970
    std::int64_t offlineSince = 0;   // ms since 1970
  };

  Snapshot Get() const;
  bool Online() const { return Get().online; }
  std::int64_t LastReplyTime() const { return Get().lastReplyTime; }
  std::int64_t OfflineSince() const { return Get().offlineSince; }

  // An accepted reply: online, LastReplyTime = now.
  void MarkReply(std::int64_t nowMs);
  // The main window has started after a login: online, and LastReplyTime and
  // OfflineSince = now, so that outage classes never measure from 1970.
  void MarkStarted(std::int64_t nowMs);
  // A transport failure: offline; OfflineSince = now only when it was online.
  void MarkUnreachable(std::int64_t nowMs);
  // Signed out after refusals (or set by other parts): offline since now.
  void MarkOffline(std::int64_t nowMs);
  // Other parts (login, keep-alive) set the flag alone.
  void SetOnline(bool online);

  enum class Counter { kState, kGeneral };
  int FailCount(Counter counter) const;
  int AddFailure(Counter counter);  // the count after adding one
  void ResetFailures(Counter counter);

  // Reconnect timer bookkeeping: true only for the call that changed it.
  bool TryArmReconnect();
  bool TryDisarmReconnect();
  bool ReconnectArmed() const;

 private:
  mutable std::mutex mutex_;
  Snapshot state_;
  int stateFailCount_ = 0;
  int generalFailCount_ = 0;
  bool reconnectArmed_ = false;
};

}  // namespace ygz
