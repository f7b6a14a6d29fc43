/*
 * Maps numeric region codes to display names and checks code lists taken from requests. Names come
 * from two small fixed tables, four-digit cities and two-digit provinces, with a fallback to a
 * larger directory that is built into a hash map on first use. IsRegionCode and the list readers
 * accept a code only when the directory knows it. RegionNameForCode prefers the fixed tables and
 * cuts longer codes down to their city prefix, then their province prefix.
 */
#include "region_table.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <unordered_map>

namespace ygz::service {
namespace {

// Find searches this table by exact four-character code. KnownCities exposes it too, so the
// weather and listing seeds make rows for each of its 46 entries.
constexpr std::array kCities = {
    Region{"1101", "北京"},   Region{"1201", "天津"},     Region{"1301", "石家庄"}, Region{"1306", "保定"},
    Region{"1401", "太原"},   Region{"1501", "呼和浩特"}, Region{"2101", "沈阳"},   Region{"2102", "大连"},
    Region{"2201", "长春"},   Region{"2301", "哈尔滨"},   Region{"3101", "上海"},   Region{"3201", "南京"},
    Region{"3205", "苏州"},   Region{"3301", "杭州"},     Region{"3302", "宁波"},   Region{"3401", "合肥"},
    Region{"3501", "福州"},   Region{"3502", "厦门"},     Region{"3601", "南昌"},   Region{"3701", "济南"},
    Region{"3702", "青岛"},   Region{"3713", "临沂"},     Region{"4101", "郑州"},   Region{"4102", "开封"},
    Region{"4103", "洛阳"},   Region{"4104", "平顶山"},   Region{"4105", "安阳"},   Region{"4107", "新乡"},
    Region{"4108", "焦作"},   Region{"4110", "许昌"},     Region{"4113", "南阳"},   Region{"4114", "商丘"},
    Region{"4116", "周口"},   Region{"4201", "武汉"},     Region{"4301", "长沙"},   Region{"4401", "广州"},
    Region{"4403", "深圳"},   Region{"4419", "东莞"},     Region{"4501", "南宁"},   Region{"5001", "重庆"},
    Region{"5101", "成都"},   Region{"5201", "贵阳"},     Region{"5301", "昆明"},   Region{"6101", "西安"},
    Region{"6201", "兰州"},   Region{"6501", "乌鲁木齐"},
};

// Consulted only after both city lookups miss, using the code's first two characters.
constexpr std::array kProvinces = {
    Region{"11", "北京"}, Region{"12", "天津"}, Region{"13", "河北"}, Region{"14", "山西"}, Region{"15", "内蒙古"},
    Region{"21", "辽宁"}, Region{"22", "吉林"}, Region{"23", "黑龙江"}, Region{"31", "上海"}, Region{"32", "江苏"},
    Region{"33", "浙江"}, Region{"34", "安徽"}, Region{"35", "福建"}, Region{"36", "江西"}, Region{"37", "山东"},
    Region{"41", "河南"}, Region{"42", "湖北"}, Region{"43", "湖南"}, Region{"44", "广东"}, Region{"45", "广西"},
    Region{"50", "重庆"}, Region{"51", "四川"}, Region{"52", "贵州"}, Region{"53", "云南"}, Region{"61", "陕西"},
    Region{"62", "甘肃"}, Region{"65", "新疆"},
};

// Every region of the directory by its code (generated at build time).
const std::unordered_map<std::int64_t, std::string_view>& Directory() {
  struct Entry {
    std::int64_t code;
    std::string_view name;
  };
  static constexpr Entry kEntries[] = {
#include "region_directory_data.inc"
  };
  // Built once on the first call, and every later call shares the map. If a code repeats in the
  // data, it keeps its first name because emplace does not overwrite.
  static const std::unordered_map<std::int64_t, std::string_view> directory = [] {
    std::unordered_map<std::int64_t, std::string_view> map;
    for (const Entry& entry : kEntries) map.emplace(entry.code, entry.name);
    return map;
  }();
  return directory;
}

// The directory's name of a code; empty when it names no region.
std::string_view DirectoryName(std::string_view code) {
  // A leading '0' is refused before parsing, so "0" and codes like "0101" name nothing. At most 12
  // digits always fit in int64.
  if (!IsDecimalCode(code) || code[0] == '0') return {};
  std::int64_t value = 0;
  std::from_chars(code.data(), code.data() + code.size(), value);
  const auto found = Directory().find(value);
  return found == Directory().end() ? std::string_view() : found->second;
}

template <typename Table>
std::string Find(const Table& table, std::string_view code) {
  for (const Region& region : table)
    if (region.code == code) return std::string(region.name);
  return {};
}

}  // namespace

// The span views static storage and stays valid for the whole run.
std::span<const Region> KnownCities() { return kCities; }

bool IsDecimalCode(std::string_view text) {
  // Twelve digits keep the value below 10^12, which DirectoryName relies on when it parses into
  // int64.
  if (text.empty() || text.size() > 12) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

bool IsRegionCode(std::string_view code) { return !DirectoryName(code).empty(); }

bool AreRegionCodes(std::string_view codes) {
  while (true) {
    const std::size_t comma = codes.find(',');
    // Without a comma, substr takes the whole rest. An empty part fails IsRegionCode, so an empty
    // list fails, and so does a trailing comma.
    if (!IsRegionCode(codes.substr(0, comma))) return false;
    if (comma == std::string_view::npos) return true;
    codes.remove_prefix(comma + 1);
  }
}

std::optional<std::vector<std::string>> RegionCodeList(std::string_view text) {
  std::vector<std::string> codes;
  // Only the whole text "0" means the whole country; a "0" inside a list fails as a region code.
  // Duplicates are kept in order.
  if (text.empty() || text == "0") return codes;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view code = text.substr(0, comma);
    if (!IsRegionCode(code)) return std::nullopt;
    codes.emplace_back(code);
    if (comma == std::string_view::npos) return codes;
    text.remove_prefix(comma + 1);
  }
}

std::string RegionNameForCode(std::string_view code) {
  if (!IsDecimalCode(code)) return {};
  // Example: for "410322", kCities is tried with "4103". If kCities lacks that prefix, the
  // directory is tried with it. Only when both miss is the prefix "41" tried.
  if (code.size() >= 4) {
    std::string name = Find(kCities, code.substr(0, 4));
    if (!name.empty()) return name;
    if (std::string_view city = DirectoryName(code.substr(0, 4)); !city.empty()) return std::string(city);
  }
  if (code.size() >= 2) {
    std::string name = Find(kProvinces, code.substr(0, 2));
    if (!name.empty()) return name;
    // Last resort is the directory name of the two-digit prefix, or empty. A one-digit code skips
    // both branches.
    return std::string(DirectoryName(code.substr(0, 2)));
  }
  return {};
}

std::string RegionNamesForCodes(std::string_view codes) {
  std::string names;
  while (!codes.empty()) {
    std::size_t comma = codes.find(',');
    std::string_view code = codes.substr(0, comma);
    // Empty parts, as in "4101,,4103", are skipped. A blank goes in only before the second and
    // later names, so none lead or double.
    if (!code.empty()) {
      std::string name = RegionNameForCode(code);
      if (!names.empty()) names += ' ';
      names += name.empty() ? std::string(code) : name;
    }
    if (comma == std::string_view::npos) break;
    codes.remove_prefix(comma + 1);
  }
  return names;
}

}  // namespace ygz::service
