/*
 * Groups listings by RepostKey in one pass, recording for each group the index of its largest id,
 * its summed copies and whether any copy has state 2. A second pass in input order keeps only each
 * group's chosen index, with the totals applied.
 */
#include "board/repost_fold.h"

#include <cstdint>
#include <unordered_map>

#include "board/repost_key.h"

namespace ygz {

std::vector<ListingRecord> FoldReposts(const std::vector<ListingRecord>& listings) {
  struct Group {
    std::size_t newest = 0;  // index into listings
    int copies = 0;
    bool dealt = false;
  };
  std::unordered_map<std::string, Group> groups;
  std::vector<std::string> keys;
  keys.reserve(listings.size());
  for (std::size_t i = 0; i < listings.size(); ++i) {
    const ListingRecord& listing = listings[i];
    keys.push_back(RepostKey(listing));
    auto [at, fresh] = groups.try_emplace(keys.back(), Group{i, 0, false});
    Group& group = at->second;
    // With equal ids the earlier listing stays the group's row.
    if (!fresh && ListingIdToInt32(listing.ID) > ListingIdToInt32(listings[group.newest].ID)) group.newest = i;
    // A copies value of 0 or 1 counts as one copy, so rows with 3 and 0 copies total 4.
    group.copies += listing.copies > 1 ? listing.copies : 1;
    group.dealt = group.dealt || listing.state == 2;
  }
  std::vector<ListingRecord> folded;
  folded.reserve(groups.size());
  for (std::size_t i = 0; i < listings.size(); ++i) {
    const Group& group = groups.at(keys[i]);
    if (group.newest != i) continue;
    folded.push_back(listings[i]);
    folded.back().copies = group.copies;
    if (group.dealt) folded.back().state = 2;
  }
  return folded;
}

}  // namespace ygz
