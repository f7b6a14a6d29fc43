#include "app/republish_thread.h"

#include <utility>

namespace ygz {

RepublishThread::RepublishThread(RepublishQueue& queue, RepublishQueue::Sender send, ClientLog* log)
    : queue_(queue),
      send_(std::move(send)),
      worker_("re-publishing (4)", log, SystemClock::Instance(), kPassPeriodMs, [this] { Pass(); }) {}

RepublishThread::~RepublishThread() { worker_.Stop(); }

void RepublishThread::Pass() {
  // A sending that throws counts as sent, as a failed one does: the job
  // goes on to its next interval instead of being sent again at once.
  WorkGuard& guard = worker_.Guard();
  queue_.RunPass([this, &guard](const Json::Value& request) { guard.Run([&] { send_(request); }); });
}

}  // namespace ygz
