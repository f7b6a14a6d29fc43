#pragma once

#include <windows.h>

#include "controls/ui/background_tasks.h"
#include "controls/ui/custom_window.h"

namespace ygz::ui {

// Work of the program that belongs to no dialog (the start-up's update
// check): a message-only window that takes the results back to the thread
// that made it.
class TaskWindow final : public CustomWindow {
 public:
  // joinedAtExit: see BackgroundTasks.
  explicit TaskWindow(bool joinedAtExit = true);
  ~TaskWindow() override;

  BackgroundTasks& Tasks() { return tasks_; }

 private:
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

  BackgroundTasks tasks_;
};

}  // namespace ygz::ui
