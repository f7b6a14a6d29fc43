#include "win/support/message_pump.h"

#include <windows.h>

#include "controls/ui/message_loop.h"

namespace ygz::test {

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

}  // namespace ygz::test
