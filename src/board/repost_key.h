#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "board/listing_record.h"

namespace ygz {

// Listings that are re-posts of one another share one key: the same
// publisher (userID), the same kind (msgType), the same start and end, and
// the same text once blanks are collapsed. Blanks are spaces, tabs, line
// ends and other control characters, the no-break space and the
// ideographic space "　": a run of them counts as one space, and none at
// either end of a text. The key is plain bytes, fit to be stored and
// indexed; the hash is that of the same bytes, made without building them.
std::string RepostKey(const ListingRecord& listing);
std::string RepostKey(std::int32_t userID, int msgType, std::string_view startCity, std::string_view endCity,
                      std::string_view content);
// FNV-1a (64 bits) of RepostKey's bytes.
std::uint64_t RepostKeyHash(std::int32_t userID, int msgType, std::string_view startCity, std::string_view endCity,
                            std::string_view content);

}  // namespace ygz
