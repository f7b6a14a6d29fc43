#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ygz::service {

// The regions the listing generator publishes for: those that accounts
// polled recently. Only codes of real regions count ("" is the whole
// country), each account keeps at most kPerAccount of them (its most recent
// ones), and a region is forgotten kExpiryMillis after its last poll. So the
// generator's work is bounded whatever codes a client sends.
class WatchList {
 public:
  static constexpr std::size_t kPerAccount = 8;
  static constexpr std::int64_t kExpiryMillis = 5 * 60 * 1000;

  // A feed poll of these codes by an account at time now.
  void Note(std::int64_t userID, const std::vector<std::string>& codes, std::int64_t now);
  // Drops what has expired; the watched codes, each once, in code order.
  std::vector<std::string> Current(std::int64_t now);
  std::size_t AccountSize(std::int64_t userID) const;

 private:
  std::map<std::int64_t, std::map<std::string, std::int64_t>> byAccount_;
};

// A code the watch list accepts: "" or a code whose region is known.
bool IsWatchableCode(const std::string& code);

}  // namespace ygz::service
