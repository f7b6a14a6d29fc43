#include "fault_plan.h"

namespace ygz::service {

void FaultPlan::Set(FaultKind kind, int count, int delayMs) {
  std::lock_guard guard(lock_);
  kind_ = count > 0 ? kind : FaultKind::kNone;
  remaining_ = count > 0 ? count : 0;
  delayMs_ = delayMs;
}

Fault FaultPlan::Next() {
  std::lock_guard guard(lock_);
  if (remaining_ <= 0) return {};
  Fault fault{kind_, delayMs_};
  if (--remaining_ == 0) kind_ = FaultKind::kNone;
  return fault;
}

}  // namespace ygz::service
