#include "win/support/message_pump.h"

#include <windows.h>

#include "controls/ui/message_loop.h"

namespace ygz::test {

namespace {

// A thread message no window of the program uses.
constexpr UINT kMarker = WM_APP + 0x3EFF;

bool MarkerWaiting() {
  MSG msg;
  return PeekMessageW(&msg, reinterpret_cast<HWND>(-1), kMarker, kMarker, PM_NOREMOVE) != FALSE;
}

}  // namespace

void Pump(int milliseconds) {
  PumpUntil([] { return false; }, milliseconds);
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
  const DWORD end = GetTickCount() + static_cast<DWORD>(timeoutMs);
  while (!done()) {
    if (static_cast<LONG>(GetTickCount() - end) >= 0) return false;
    // The program's own wait: each message goes through its dialog's keyboard.
    ui::WaitAndPump(10);
  }
  return true;
}

bool PumpPosted(int timeoutMs) {
  // Posted messages of a thread come out in the order they were posted.
  if (!PostThreadMessageW(GetCurrentThreadId(), kMarker, 0, 0)) return false;
  return PumpUntil([] { return !MarkerWaiting(); }, timeoutMs);
}

}  // namespace ygz::test
