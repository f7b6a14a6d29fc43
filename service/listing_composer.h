#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "listing_store.h"

namespace ygz::service {

// Publishers invented by the generator have ids from here on; accounts
// that can log in stay below.
constexpr std::int64_t kGeneratedPublisherBase = 20001;

// A realistic cargo or vehicle listing starting in the city of startCode
// (which must have a name, see RegionNameForCode): a route to another
// city, goods, weights, vehicle lengths and types, a contact and one or two
// 11-digit mobile numbers.
Listing ComposeListing(std::mt19937& random, const std::string& startCode, std::int64_t addTime);

// A mobile number of 11 digits with a real operator prefix.
std::string ComposeMobile(std::mt19937& random);

}  // namespace ygz::service
