#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include <json/value.h>

namespace ygz::service {

// What the control API asked to happen to the next requests at the service
// endpoint: refuse them (a refusal reply), delay their answer, or drop the
// connection without any answer; or answer with a reply the test wrote
// (encoded as the request's operation wants it, or its bytes as they stand,
// so that a test can send text that is not UTF-8). The "handled" kinds carry
// the request out first and then lose or delay its answer, as a connection
// that breaks after the service did the work. A plan may name the one
// operation it is for: other requests pass untouched and leave it waiting,
// so that a window's polling cannot take a reply meant for its button.
enum class FaultKind { kNone, kRefuse, kDelay, kDrop, kReply, kHandledDrop, kHandledLate };

struct Fault {
  FaultKind kind = FaultKind::kNone;
  int delayMs = 0;
  Json::Value reply;
  std::string rawReply;  // sent as it stands when not empty
};

class FaultPlan {
 public:
  void Set(FaultKind kind, int count, int delayMs, Json::Value reply = {}, std::string rawReply = {},
           std::string reqType = {});
  void Clear() { Set(FaultKind::kNone, 0, 0); }
  // The fault for the request of this operation that arrives now (counting
  // it down); "" for a request that could not be read.
  Fault Next(std::string_view reqType);

 private:
  std::mutex lock_;
  FaultKind kind_ = FaultKind::kNone;
  int remaining_ = 0;
  int delayMs_ = 0;
  Json::Value reply_;
  std::string rawReply_;
  std::string reqType_;
};

}  // namespace ygz::service
