#include "controls/ui/background_tasks.h"

#include <process.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "base/work_guard.h"
#include "controls/ui/message_loop.h"

namespace ygz::ui {

namespace {

// Workers still running, over every window.
std::atomic<int> runningWorkers{0};

// Threads in WaitForBackgroundWork: a worker's end wakes them.
std::mutex waitersLock;
std::vector<PumpingWait*> waiters;

void WorkerEnded() {
  std::lock_guard<std::mutex> hold(waitersLock);
  --runningWorkers;
  for (PumpingWait* waiter : waiters) waiter->Wake();
}

unsigned __stdcall RunTask(void* argument) {
  const std::unique_ptr<std::function<void()>> run(static_cast<std::function<void()>*>(argument));
  (*run)();
  return 0;
}

}  // namespace

struct BackgroundTasks::Shared {
  bool joinedAtExit = true;
  std::mutex lock;
  HWND window = nullptr;
  std::uint64_t generation = 0;  // bumped by Cancel: older results are dropped
  int pending = 0;
  std::deque<std::function<void()>> ready;
};

BackgroundTasks::BackgroundTasks(bool joinedAtExit) : shared_(std::make_shared<Shared>()) {
  shared_->joinedAtExit = joinedAtExit;
}

BackgroundTasks::~BackgroundTasks() { Cancel(); }

void BackgroundTasks::Attach(HWND window) {
  bool waiting = false;
  {
    std::lock_guard<std::mutex> hold(shared_->lock);
    shared_->window = window;
    waiting = !shared_->ready.empty();
  }
  // Work started before the window existed hands its results back now.
  if (window && waiting) PostMessageW(window, kMsgTasksDone, 0, 0);
}

void BackgroundTasks::Start(std::string operation, std::function<void()> work, std::function<void()> done) {
  std::uint64_t generation = 0;
  {
    std::lock_guard<std::mutex> hold(shared_->lock);
    generation = shared_->generation;
    ++shared_->pending;
  }
  if (shared_->joinedAtExit) ++runningWorkers;
  auto guard = std::make_shared<WorkGuard>(std::move(operation));
  auto task = std::make_unique<std::function<void()>>(
      [shared = shared_, generation, guard, work = std::move(work), done = std::move(done)]() mutable {
        guard->Run(work);
        HWND notify = nullptr;
        {
          std::lock_guard<std::mutex> hold(shared->lock);
          if (shared->generation == generation) {
            // An exception leaving done would cross the window procedure.
            shared->ready.push_back([guard, done = std::move(done)] { guard->Run(done); });
            notify = shared->window;
          }
        }
        if (notify) PostMessageW(notify, kMsgTasksDone, 0, 0);
        if (shared->joinedAtExit) WorkerEnded();
      });
  // A thread of its own whose handle is closed at once: std::thread's
  // detach() may throw std::system_error, which would end the program (a
  // "No such process" did once, under load).
  const std::uintptr_t thread = _beginthreadex(nullptr, 0, &RunTask, task.get(), 0, nullptr);
  if (thread == 0) {
    // No thread to be had: the work is not done, and nothing waits for it.
    std::lock_guard<std::mutex> hold(shared_->lock);
    --shared_->pending;
    if (shared_->joinedAtExit) WorkerEnded();
    return;
  }
  task.release();  // the thread owns it now
  CloseHandle(reinterpret_cast<HANDLE>(thread));
}

int BackgroundTasks::Pending() const {
  std::lock_guard<std::mutex> hold(shared_->lock);
  return shared_->pending;
}

void BackgroundTasks::Cancel() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard<std::mutex> hold(shared_->lock);
    ++shared_->generation;
    shared_->pending = 0;
    dropped.swap(shared_->ready);
  }
  // The dropped results are destroyed here, outside the lock.
}

bool BackgroundTasks::OnMessage(UINT message) {
  if (message != kMsgTasksDone) return false;
  // A result may open a message box (and so pump) or end the window and
  // this object with it: the loop holds the shared part only, which the
  // owner's destruction has emptied by then.
  const std::shared_ptr<Shared> shared = shared_;
  while (true) {
    std::function<void()> done;
    {
      std::lock_guard<std::mutex> hold(shared->lock);
      if (shared->ready.empty()) break;
      done = std::move(shared->ready.front());
      shared->ready.pop_front();
      --shared->pending;
    }
    done();
  }
  return true;
}

void WaitForBackgroundWork() {
  PumpingWait wait;
  {
    std::lock_guard<std::mutex> hold(waitersLock);
    waiters.push_back(&wait);
  }
  while (runningWorkers.load() > 0) wait.Wait();
  std::lock_guard<std::mutex> hold(waitersLock);
  std::erase(waiters, &wait);
}

}  // namespace ygz::ui
