#pragma once

#include <functional>

namespace ygz::test {

// Handles this thread's messages for a while, or until done() holds (false
// when the time ran out first).
void Pump(int milliseconds);
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 20000);

// Handles every message posted to this thread before the call: a marker
// posted last has come through (false when the time ran out first). What
// a handled message starts later on a worker is not waited for.
bool PumpPosted(int timeoutMs = 20000);

}  // namespace ygz::test
