#pragma once

#include <vector>

#include "board/listing_record.h"

namespace ygz {

// Folds the re-posts among a few listings held in memory (a poll, a search
// tab) into one row each: the copy with the largest id, standing where it
// stood, with the copies of its group added up (a row may stand for several
// already) and dealt when any copy is. The others keep their order.
std::vector<ListingRecord> FoldReposts(const std::vector<ListingRecord>& listings);

}  // namespace ygz
