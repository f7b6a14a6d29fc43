#include "app/republish_thread.h"

#include <chrono>
#include <utility>

namespace ygz {

RepublishThread::RepublishThread(RepublishQueue& queue, RepublishQueue::Sender send)
    : queue_(queue), send_(std::move(send)) {}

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
  while (running_) {
    queue_.RunPass(send_);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

}  // namespace ygz
