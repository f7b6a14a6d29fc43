/*
 * Tracks, per account, the last poll time of each accepted region code. Note records polls and
 * keeps at most kPerAccount codes. Current expires old entries, drops accounts left empty, and
 * returns the sorted union of codes.
 */
#include "watch_list.h"

#include <algorithm>
#include <set>

#include "region_table.h"

namespace ygz::service {

bool IsWatchableCode(const std::string& code) {
  // "" is the whole country.
  return code.empty() || IsRegionCode(code);
}

void WatchList::Note(std::int64_t userID, const std::vector<std::string>& codes, std::int64_t now) {
  auto& watched = byAccount_[userID];
  for (const std::string& code : codes) {
    if (!IsWatchableCode(code)) continue;
    watched[code] = now;
    // A ninth code for one account evicts the entry with the earliest time, with ties going to the
    // smaller code.
    if (watched.size() <= kPerAccount) continue;
    // The region polled longest ago makes room.
    const auto oldest = std::min_element(watched.begin(), watched.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
    watched.erase(oldest);
  }
  // Removes the entry that operator[] created when none of the codes were accepted.
  if (watched.empty()) byAccount_.erase(userID);
}

std::vector<std::string> WatchList::Current(std::int64_t now) {
  std::set<std::string> codes;
  for (auto account = byAccount_.begin(); account != byAccount_.end();) {
    auto& watched = account->second;
    // An entry exactly kExpiryMillis old survives; only a larger gap expires it.
    std::erase_if(watched, [now](const auto& entry) { return now - entry.second > kExpiryMillis; });
    for (const auto& entry : watched) codes.insert(entry.first);
    account = watched.empty() ? byAccount_.erase(account) : std::next(account);
  }
  return {codes.begin(), codes.end()};
}

std::size_t WatchList::AccountSize(std::int64_t userID) const {
  const auto found = byAccount_.find(userID);
  return found == byAccount_.end() ? 0 : found->second.size();
}

}  // namespace ygz::service
