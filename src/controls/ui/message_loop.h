#pragma once

// The one way this program handles its thread's messages: every loop (the
// main window's, a modal dialog's, the waits that pump while a worker
// finishes) gives each message to the dialog it belongs to first (its own
// keyboard rules, then the dialog keyboard of IsDialogMessage).
#include <functional>

#include <windows.h>

#include "base/message_wait.h"
#include "controls/ui/win_handles.h"

namespace ygz::ui {

// The dialog's keyboard handling of one message; true when it was used up.
bool PreTranslateDialogMessage(MSG& msg);

// Translates and dispatches one message unless its dialog used it up.
void DispatchThreadMessage(MSG& msg);

// Handles the messages waiting now. False when WM_QUIT was among them (it is
// posted again, so the outermost loop sees it too).
bool PumpPending();

// Waits up to timeoutMs for a message, then handles what is waiting: the
// wait of the user-interface thread while a worker ends.
bool WaitAndPump(int timeoutMs);

// The wait of the user-interface thread while a worker ends: it handles
// the thread's messages meanwhile (the worker may wait inside a message it
// sent) and is woken by the worker through an event.
class PumpingWait final : public MessageWait {
 public:
  PumpingWait();
  PumpingWait(const PumpingWait&) = delete;
  PumpingWait& operator=(const PumpingWait&) = delete;
  void Wait() override;
  void Wake() override;

 private:
  KernelHandle woken_;  // auto-reset: a Wake before the Wait is kept
};

// Runs until done() holds after a message, or WM_QUIT (posted again); true
// when done() held.
bool RunMessageLoop(const std::function<bool()>& done);

}  // namespace ygz::ui
