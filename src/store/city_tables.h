#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/local_store.h"

// The region directory, the user's own regions and the distance cache (main database).
namespace ygz {

// The region tree: provinces (two-digit ids, Pid 0, Index 1 to 31), cities (four digits) and counties
// (six digits).
class CityListTable : public LocalStore {
 public:
  CityListTable();
  std::string_view GetTableName() const override { return "CityList"; }
  int GetFieldCount() const override { return 5; }

  std::int64_t Id = 0;
  std::int64_t Pid = 0;
  std::string Name;
  std::int64_t IsDisplaying = 0;
  std::int64_t Index = 0;
};

// The user's own region list.
class CityListMyTable : public LocalStore {
 public:
  CityListMyTable();
  std::string_view GetTableName() const override { return "CityListMy"; }
  int GetFieldCount() const override { return 3; }

  std::int64_t Id = 0;
  std::int64_t Index = 0;
  std::string Name;
};

// Cache of distance answers; all three columns hold texts.
class DistanceTable : public LocalStore {
 public:
  DistanceTable();
  std::string_view GetTableName() const override { return "Distance"; }
  int GetFieldCount() const override { return 3; }

  std::string Address1;
  std::string Address2;
  std::string Distance;
};

}  // namespace ygz
