/*
 * Composes random but plausible listings and mobile numbers from fixed word tables, drawing every
 * choice from the caller's generator. The destination is a known city whose code differs from the
 * start code's first four characters. The text takes one of two shapes chosen by msgType, and a
 * contact name and one or two numbers are added.
 */
#include "listing_composer.h"

#include <array>
#include <string_view>

#include "region_table.h"

namespace ygz::service {
namespace {

constexpr std::array<std::string_view, 20> kGoods = {
    "钢材", "煤炭", "化肥", "水泥", "建材", "家具", "粮食", "小麦", "玉米", "蔬菜",
    "水果", "机械设备", "日用百货", "饮料", "塑料颗粒", "纸箱", "电缆", "瓷砖", "石材", "木材"};
constexpr std::array<std::string_view, 3> kUnits = {"吨", "方", "件"};
constexpr std::array<std::string_view, 8> kVehicleTypes = {"平板车", "高栏车", "厢式车", "冷藏车",
                                                          "半挂车", "自卸车", "集装箱车", "低栏车"};
constexpr std::array<std::string_view, 8> kLengths = {"4.2", "6.8", "7.6", "9.6", "12.5", "13", "13.5", "17.5"};
constexpr std::array<std::string_view, 10> kRemarks = {"价高急走", "今天装货", "明天装车", "长期合作", "配货",
                                                       "回程车",   "现金结算", "可押车",   "需要篷布", "随时发车"};
constexpr std::array<std::string_view, 20> kSurnames = {"王", "李", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴",
                                                        "徐", "孙", "马", "朱", "胡", "郭", "何", "高", "林", "罗"};
constexpr std::array<std::string_view, 4> kTitles = {"先生", "女士", "经理", "师傅"};
constexpr std::array<std::string_view, 18> kMobilePrefixes = {"130", "131", "132", "133", "135", "136",
                                                              "137", "138", "139", "150", "151", "152",
                                                              "155", "158", "159", "177", "186", "189"};

// Draws uniformly over all items; the range 0 to size - 1 needs a nonempty array, which every
// table here is.
template <typename Array>
std::string_view Pick(std::mt19937& random, const Array& items) {
  return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random)];
}

// Both bounds are inclusive: Between(random, 1, 2) gives 1 or 2.
int Between(std::mt19937& random, int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

std::string OtherCity(std::mt19937& random, std::string_view startCode) {
  auto cities = KnownCities();
  for (;;) {
    const Region& city = cities[std::uniform_int_distribution<std::size_t>(0, cities.size() - 1)(random)];
    // Compares the first four characters of startCode with the whole city code, so a start
    // anywhere under a city never gets that city as its destination. The loop keeps drawing until
    // they differ, so it needs at least one other city.
    if (startCode.substr(0, 4) != city.code) return std::string(city.name);
  }
}

}  // namespace

std::string ComposeMobile(std::mt19937& random) {
  std::string number(Pick(random, kMobilePrefixes));
  while (number.size() < 11) number += static_cast<char>('0' + Between(random, 0, 9));
  return number;
}

Listing ComposeListing(std::mt19937& random, const std::string& startCode, std::int64_t addTime) {
  Listing listing;
  // Publisher ids run from kGeneratedPublisherBase to kGeneratedPublisherBase + 8999.
  listing.userID = kGeneratedPublisherBase + Between(random, 0, 8999);
  listing.userLevel = Between(random, 0, 3);
  listing.msgType = Between(random, 1, 2);
  listing.startCode = startCode;
  listing.startCity = RegionNameForCode(startCode);
  listing.endCity = OtherCity(random, startCode);
  listing.addTime = addTime;

  std::string goods = std::string(Pick(random, kGoods));
  std::string unit(Pick(random, kUnits));
  // The third unit counts from 20 to 800; the other two count from 2 to 35.
  std::string quantity = std::to_string(unit == "件" ? Between(random, 20, 800) : Between(random, 2, 35));
  std::string vehicles = std::to_string(Between(random, 1, 3)) + "辆" + std::string(Pick(random, kLengths)) + "米" +
                         std::string(Pick(random, kVehicleTypes));
  std::string route = listing.startCity + "->" + listing.endCity;
  // msgType 2 puts the goods first and the vehicles after. The other type puts the vehicles first,
  // then one time in three a short fixed ending, and otherwise goods, quantity and unit.
  if (listing.msgType == 2)
    listing.content = route + " 有" + goods + quantity + unit + " 求" + vehicles;
  else
    listing.content = route + " 有" + vehicles + (Between(random, 0, 2) == 0 ? " 求货" : " 求" + goods + quantity + unit);
  // Half the listings get one remark appended.
  if (Between(random, 0, 1) == 0) listing.content += " " + std::string(Pick(random, kRemarks));

  listing.contact = std::string(Pick(random, kSurnames)) + std::string(Pick(random, kTitles));
  listing.phone = ComposeMobile(random);
  // One listing in four gets a second number, separated by a space.
  if (Between(random, 0, 3) == 0) listing.phone += " " + ComposeMobile(random);
  return listing;
}

}  // namespace ygz::service
