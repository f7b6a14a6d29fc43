#pragma once

#include <mutex>

namespace ygz::service {

// What the control API asked to happen to the next requests at the service
// endpoint: refuse them (a refusal reply), delay their answer, or drop the
// connection without any answer.
enum class FaultKind { kNone, kRefuse, kDelay, kDrop };

struct Fault {
  FaultKind kind = FaultKind::kNone;
  int delayMs = 0;
};

class FaultPlan {
 public:
  void Set(FaultKind kind, int count, int delayMs);
  void Clear() { Set(FaultKind::kNone, 0, 0); }
  // The fault for the request that arrives now (counting it down).
  Fault Next();

 private:
  std::mutex lock_;
  FaultKind kind_ = FaultKind::kNone;
  int remaining_ = 0;
  int delayMs_ = 0;
};

}  // namespace ygz::service
