#pragma once

namespace ygz {

// How a thread that must go on handling its own messages (a window's
// thread) waits for another thread: Wait returns once messages arrived and
// were handled, or once Wake was called; a Wake that comes before the Wait
// is not lost. The waiter checks its condition again after every Wait.
class MessageWait {
 public:
  virtual ~MessageWait() = default;
  virtual void Wait() = 0;
  // Any thread.
  virtual void Wake() = 0;
};

}  // namespace ygz
