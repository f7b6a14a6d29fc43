#include "fault_plan.h"

#include <utility>

namespace ygz::service {

void FaultPlan::Set(FaultKind kind, int count, int delayMs, Json::Value reply) {
  std::lock_guard guard(lock_);
  kind_ = count > 0 ? kind : FaultKind::kNone;
  remaining_ = count > 0 ? count : 0;
  delayMs_ = delayMs;
  reply_ = std::move(reply);
}

Fault FaultPlan::Next() {
  std::lock_guard guard(lock_);
  if (remaining_ <= 0) return {};
  Fault fault{kind_, delayMs_, reply_};
  if (--remaining_ == 0) kind_ = FaultKind::kNone;
  return fault;
}

}  // namespace ygz::service
