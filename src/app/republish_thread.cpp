#include "app/republish_thread.h"

#include <chrono>
#include <utility>

#include "base/work_guard.h"

namespace ygz {

RepublishThread::RepublishThread(RepublishQueue& queue, RepublishQueue::Sender send, ClientLog* log)
    : queue_(queue), send_(std::move(send)), log_(log) {}

RepublishThread::~RepublishThread() { Stop(); }

void RepublishThread::Start() {
  if (thread_.joinable()) return;
  running_ = true;
  thread_ = std::thread([this] { Run(); });
}

void RepublishThread::Stop() {
  running_ = false;
  if (thread_.joinable()) thread_.join();
}

void RepublishThread::Run() {
  // A sending that throws counts as sent, as a failed one does: the job
  // goes on to its next interval instead of being sent again at once.
  WorkGuard guard("re-publishing (4)", log_);
  const RepublishQueue::Sender send = [this, &guard](const Json::Value& request) {
    guard.Run([&] { send_(request); });
  };
  while (running_) {
    guard.Run([&] { queue_.RunPass(send); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

}  // namespace ygz
