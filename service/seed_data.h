#pragma once

#include <sqlite3.h>

#include <cstdint>

namespace ygz::service {

// The city-list version the seeded change set leads to.
constexpr int kCurrentCityVersion = 4;

// Fills a freshly created database: the demo accounts, the city-list
// changes, pushed messages, the weather table and a few hours of listings
// for every known city (ids from 1000001 on). Runs inside the caller's
// transaction; false when a statement fails.
bool SeedAll(sqlite3* db, std::int64_t nowMillis);
// The demo account's three contacts (ids 74 to 76; the next one added gets 77).
bool SeedContacts(sqlite3* db);

}  // namespace ygz::service
