#pragma once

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

}  // namespace ygz
