#pragma once

#include <mutex>

#include <json/value.h>

namespace ygz::service {

// What the control API asked to happen to the next requests at the service
// endpoint: refuse them (a refusal reply), delay their answer, or drop the
// connection without any answer; or answer with a reply the test wrote
// (encoded as the request's operation wants it). The "handled" kinds carry
// the request out first and then lose or delay its answer, as a connection
// that breaks after the service did the work.
enum class FaultKind { kNone, kRefuse, kDelay, kDrop, kReply, kHandledDrop, kHandledLate };

struct Fault {
  FaultKind kind = FaultKind::kNone;
  int delayMs = 0;
  Json::Value reply;
};

class FaultPlan {
 public:
  void Set(FaultKind kind, int count, int delayMs, Json::Value reply = {});
  void Clear() { Set(FaultKind::kNone, 0, 0); }
  // The fault for the request that arrives now (counting it down).
  Fault Next();

 private:
  std::mutex lock_;
  FaultKind kind_ = FaultKind::kNone;
  int remaining_ = 0;
  int delayMs_ = 0;
  Json::Value reply_;
};

}  // namespace ygz::service
