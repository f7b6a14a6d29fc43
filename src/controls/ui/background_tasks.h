#pragma once

// Requests a window starts run on a worker thread; their results come back
// to the window's own thread as one private message, so no window waits on
// the network. When the window goes (Cancel, or the owner's destruction) the
// results still on their way are dropped; the worker itself finishes on its
// own and touches nothing of the window.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include <windows.h>

namespace ygz::ui {

class BackgroundTasks {
 public:
  // Sent to the attached window when results are waiting (a DialogBase
  // handles it itself; other windows call OnMessage).
  static constexpr UINT kMsgTasksDone = WM_APP + 0x3F00;

  // joinedAtExit: the end of the program waits for these workers
  // (WaitForBackgroundWork); off only for work that uses nothing but its own
  // copies, such as a download the program may simply leave behind.
  explicit BackgroundTasks(bool joinedAtExit = true);
  ~BackgroundTasks();
  BackgroundTasks(const BackgroundTasks&) = delete;
  BackgroundTasks& operator=(const BackgroundTasks&) = delete;

  // The window that receives the results; results that came back before
  // it was attached are handed to it then.
  void Attach(HWND window);

  // Runs work on a worker; done(result) runs later on the window's thread,
  // unless the tasks were cancelled first. work must own what it uses (copy
  // values, shared owners): it may outlive the window. When work throws, the
  // escape is logged once under operation and done gets failed, the result
  // that reads as this operation's failure; what escapes done is caught as
  // well.
  template <typename Result>
  void Run(std::string operation, std::function<Result()> work, std::function<void(Result&)> done,
           Result failed = Result{}) {
    auto result = std::make_shared<Result>(std::move(failed));
    Start(std::move(operation), [work = std::move(work), result] { *result = work(); },
          [done = std::move(done), result] { done(*result); });
  }
  void Run(std::string operation, std::function<void()> work, std::function<void()> done) {
    Start(std::move(operation), std::move(work), std::move(done));
  }

  // Started and not yet handed back (or dropped).
  int Pending() const;
  // Drops every result not yet handed back; later Run calls still work.
  void Cancel();
  // Hands back the waiting results; true when the message was this helper's.
  bool OnMessage(UINT message);

 private:
  struct Shared;
  void Start(std::string operation, std::function<void()> work, std::function<void()> done);

  std::shared_ptr<Shared> shared_;
};

// Waits, handling messages, until every worker any BackgroundTasks joined at
// exit started has ended: the end of the process, before what they use goes.
void WaitForBackgroundWork();

}  // namespace ygz::ui
