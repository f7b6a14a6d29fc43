/*
 * A message-only window whose messages go to its BackgroundTasks first and the rest to default
 * handling.
 */
#include "controls/ui/task_window.h"

namespace ygz::ui {

namespace {

const WindowClass kClass{L"YgzTaskWindow", nullptr, 0};

}  // namespace

TaskWindow::TaskWindow(bool joinedAtExit) : tasks_(joinedAtExit) {
  CreateCustomWindow(kClass, 0, L"", 0, RECT{}, HWND_MESSAGE);
  tasks_.Attach(Handle());
}

TaskWindow::~TaskWindow() {
  // The tasks are cancelled and detached before the window they are attached to is destroyed.
  tasks_.Cancel();
  tasks_.Attach(nullptr);
  DestroyWindowNow();
}

LRESULT TaskWindow::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (tasks_.OnMessage(message)) return 0;
  return Default(message, wparam, lparam);
}

}  // namespace ygz::ui
