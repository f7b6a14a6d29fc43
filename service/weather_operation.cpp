#include <ctime>
#include <string>

#include "net/operations.h"
#include "operations.h"
#include "region_table.h"
#include "request_values.h"
#include "sqlite_statement.h"

namespace ygz::service {
namespace {

constexpr int kDays = 4;

// "5月1日 星期三" for the day `offset` days from today.
std::string DayInfo(int offset) {
  static const char* const kWeekdays[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
  std::time_t when = std::time(nullptr) + static_cast<std::time_t>(offset) * 24 * 3600;
  std::tm local{};
  localtime_r(&when, &local);
  return std::to_string(local.tm_mon + 1) + "月" + std::to_string(local.tm_mday) + "日 " + kWeekdays[local.tm_wday];
}

// The weather table's code for a requested one: the city itself, the city
// of a county, the first known city of a province; "" for the country.
std::string TableCode(const std::string& code) {
  if (code.empty()) return {};
  if (code.size() >= 4) return code.substr(0, 4);
  for (const Region& city : KnownCities())
    if (city.code.substr(0, 2) == code.substr(0, 2)) return std::string(city.code);
  return code;
}

}  // namespace

Json::Value Weather(ServiceState& state, const Account&, const Json::Value& request) {
  // "" is the whole country; otherwise the code of a region.
  const std::optional<std::string> city = TextMember(request, "cityWeather");
  if (!city || (!city->empty() && !IsRegionCode(*city))) return RefusalReply(reqtype::kWeather, "城市代码错误");
  const std::string& code = *city;
  Statement select(state.db.Handle(),
                   "SELECT day, min_temp, max_temp, info, type FROM weather WHERE city_code = ? ORDER BY day LIMIT ?");
  select.Bind(1, TableCode(code)).Bind(2, kDays);
  Json::Value days(Json::arrayValue);
  while (select.Step()) {
    Json::Value day(Json::objectValue);
    day["dayInfo"] = DayInfo(static_cast<int>(select.Int(0)));
    day["minTemp"] = std::to_string(select.Int(1));
    day["maxTemp"] = std::to_string(select.Int(2));
    day["info"] = select.Text(3);
    day["type"] = static_cast<Json::Int64>(select.Int(4));
    days.append(day);
  }
  if (days.empty()) return RefusalReply(reqtype::kWeather, "暂无该城市的天气信息");
  Json::Value reply = AcceptReply(reqtype::kWeather);
  reply["message"] = "";
  reply["weather"] = days[0];
  Json::Value next(Json::arrayValue);
  for (Json::ArrayIndex i = 1; i < days.size(); ++i) next.append(days[i]);
  reply["nextWeather"] = next;
  return reply;
}

}  // namespace ygz::service
