#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace ygz {

// Decides which occurrences of a recurring event are worth a log line: the
// first of each kind, then the 10th, 100th, 1000th... so a statement that
// fails for every row of a feed writes a few lines, not one per row, and a
// fault that goes on still shows. Safe to call from any thread.
class RepeatLimiter {
 public:
  // The count of this kind so far (this one included) when it is to be
  // logged, 0 when not.
  std::uint64_t Note(const std::string& kind);

 private:
  // Beyond this many kinds the counts start again (memory stays bounded).
  static constexpr std::size_t kMaxKinds = 1024;

  std::mutex lock_;
  std::map<std::string, std::uint64_t, std::less<>> counts_;
};

}  // namespace ygz
