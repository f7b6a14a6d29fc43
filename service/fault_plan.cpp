/*
 * Holds one planned fault under a mutex: Set replaces the whole plan, and Next hands out the fault
 * to each matching request until the count runs out.
 */
#include "fault_plan.h"

#include <utility>

namespace ygz::service {

void FaultPlan::Set(FaultKind kind, int count, int delayMs, Json::Value reply, std::string rawReply,
                    std::string reqType) {
  std::lock_guard guard(lock_);
  kind_ = count > 0 ? kind : FaultKind::kNone;
  remaining_ = count > 0 ? count : 0;
  delayMs_ = delayMs;
  reply_ = std::move(reply);
  rawReply_ = std::move(rawReply);
  reqType_ = std::move(reqType);
}

Fault FaultPlan::Next(std::string_view reqType) {
  std::lock_guard guard(lock_);
  // An empty reqType matches every operation; a request of another operation gets kNone and leaves
  // the count untouched.
  if (remaining_ <= 0 || (!reqType_.empty() && reqType_ != reqType)) return {};
  Fault fault{kind_, delayMs_, reply_, rawReply_};
  if (--remaining_ == 0) kind_ = FaultKind::kNone;
  return fault;
}

}  // namespace ygz::service
