#pragma once

#include <vector>

#include "base/csv_writer.h"
#include "board/listing_record.h"

namespace ygz {

// The rows of a search tab as a CSV file: publication time, kind, start and
// end, text, contact, numbers and the listing's id, in the list's order.
CsvWriter SearchResultsCsv(const std::vector<ListingRecord>& listings);

}  // namespace ygz
