#pragma once

#include <mutex>

namespace ygz {

// The main window's reconnection timer (timer 22). The request client arms
// it after the service became unreachable and kills it after the next
// accepted exchange; the main window implements this interface (from any
// thread: it asks its own thread to set or kill the timer). While there is no
// main window the request client has none and arms nothing.
class ReconnectTimer {
 public:
  static constexpr unsigned kTimerId = 22;
  static constexpr unsigned kFirstPeriodMs = 130000;

  virtual ~ReconnectTimer() = default;
  virtual void Arm(unsigned periodMs) = 0;
  virtual void Kill() = 0;
};

// What request clients hold instead of the window: it lives as long as the
// application, so a client that outlives the window (a worker still in a
// request while the window goes) arms or kills nothing instead of calling a
// destroyed window. Once Attach(nullptr) returns, no call reaches the old
// target.
class ReconnectTimerRelay final : public ReconnectTimer {
 public:
  void Attach(ReconnectTimer* target) {
    std::lock_guard<std::mutex> hold(lock_);
    target_ = target;
  }
  bool Attached() const {
    std::lock_guard<std::mutex> hold(lock_);
    return target_ != nullptr;
  }
  void Arm(unsigned periodMs) override {
    std::lock_guard<std::mutex> hold(lock_);
    if (target_) target_->Arm(periodMs);
  }
  void Kill() override {
    std::lock_guard<std::mutex> hold(lock_);
    if (target_) target_->Kill();
  }

 private:
  mutable std::mutex lock_;
  ReconnectTimer* target_ = nullptr;
};

}  // namespace ygz
