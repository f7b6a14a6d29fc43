/*
 * Every message loop of the thread goes through DispatchThreadMessage, which first offers each
 * message to the DialogBase that owns its top-level window and only then translates and dispatches
 * it. PumpPending empties the queue without blocking. WaitAndPump and PumpingWait block until
 * input arrives or a wake-up comes, and then pump.
 */
#include "controls/ui/message_loop.h"

#include "controls/ui/dialog_base.h"

namespace ygz::ui {

bool PreTranslateDialogMessage(MSG& msg) {
  if (!msg.hwnd) return false;
  // Messages for child controls are matched to the dialog at the root of their window tree.
  HWND root = GetAncestor(msg.hwnd, GA_ROOT);
  DialogBase* dialog = DialogBase::FromHandle(root);
  if (!dialog) return false;
  if (dialog->PreTranslateMessage(msg)) return true;
  return IsDialogMessageW(root, &msg) != FALSE;
}

void DispatchThreadMessage(MSG& msg) {
  if (PreTranslateDialogMessage(msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

bool PumpPending() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // PeekMessage removed the quit, so it is posted again with the same exit code.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    DispatchThreadMessage(msg);
  }
  return true;
}

bool WaitAndPump(int timeoutMs) {
  MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(timeoutMs), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  return PumpPending();
}

PumpingWait::PumpingWait() : woken_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

void PumpingWait::Wait() {
  HANDLE woken = woken_.Get();
  // Without an event (none to be had) it looks again after a short wait.
  MsgWaitForMultipleObjectsEx(woken ? 1 : 0, woken ? &woken : nullptr, woken ? INFINITE : 10, QS_ALLINPUT,
                              MWMO_INPUTAVAILABLE);
  PumpPending();
}

void PumpingWait::Wake() {
  if (woken_) SetEvent(woken_.Get());
}

bool RunMessageLoop(const std::function<bool()>& done) {
  // Checked before the first GetMessage, so a condition that already holds never blocks.
  if (done()) return true;
  MSG msg;
  while (true) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    // -1 is GetMessage's error result.
    if (got < 0) return false;
    DispatchThreadMessage(msg);
    if (done()) return true;
  }
}

}  // namespace ygz::ui
