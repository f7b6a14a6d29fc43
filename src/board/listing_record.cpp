/*
 * Converts a listing id received as a JSON number to a 32-bit integer, keeping its low bits.
 */
#include "board/listing_record.h"

#include <cmath>

namespace ygz {

std::int32_t ListingIdToInt32(double id) {
  if (!std::isfinite(id) || std::fabs(id) >= 9.2e18) return 0;
  const auto wide = static_cast<std::int64_t>(id);
  // The value goes through the unsigned types so only its low 32 bits are kept; e.g. 4294967297
  // becomes 1.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
}

}  // namespace ygz
