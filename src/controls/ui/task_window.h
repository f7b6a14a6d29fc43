#pragma once

#include <windows.h>

#include "controls/ui/background_tasks.h"

namespace ygz::ui {

// Work of the program that belongs to no dialog (the start-up's update
// check): a message-only window that takes the results back to the thread
// that made it.
class TaskWindow {
 public:
  // joinedAtExit: see BackgroundTasks.
  explicit TaskWindow(bool joinedAtExit = true);
  ~TaskWindow();
  TaskWindow(const TaskWindow&) = delete;
  TaskWindow& operator=(const TaskWindow&) = delete;

  BackgroundTasks& Tasks() { return tasks_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  BackgroundTasks tasks_;
  HWND hwnd_ = nullptr;
};

}  // namespace ygz::ui
