#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ygz {

// Where a listing goes, as the market figures group it.
struct DestinationPlace {
  std::string province;
  std::string city;
};

// The group of destinations the region directory does not know.
inline constexpr std::string_view kOtherProvince = "其他";
// The city of a destination that names only its province.
inline constexpr std::string_view kWholeProvince = "全省";
// The city of a listing without a destination.
inline constexpr std::string_view kNoDestination = "未填写";

// The region directory (CityList of the main database) read once, to turn
// destination texts into province and city: a city name (郑州), a county
// or district (金水区 → 郑州), a province (河南 → 河南, 全省; a
// province-level city such as 北京 is its own city), a name with the 市 or
// 省 suffix, or a city followed by more (郑州金水区 → 郑州). Only the first
// of several names separated by blanks counts. Anything else goes to 其他
// under its own name.
class DestinationPlaces {
 public:
  // False when the directory cannot be read: every destination is then 其他.
  bool Load(const std::string& mainDbPath);
  DestinationPlace Find(std::string_view destination) const;

 private:
  struct Region {
    std::int64_t parent = 0;
    std::string name;
  };
  enum class Level { kProvince, kCity, kCounty };

  Level LevelOf(std::int64_t code) const;
  const Region* Named(std::string_view name, Level level) const;
  DestinationPlace PlaceOf(std::int64_t code) const;
  bool FindName(std::string_view name, DestinationPlace& place) const;

  std::unordered_map<std::int64_t, Region> regions_;
  // The codes of each name in table order.
  std::unordered_map<std::string, std::vector<std::int64_t>> codesByName_;
};

}  // namespace ygz
