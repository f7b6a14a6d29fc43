#include <cmath>
#include <optional>
#include <string>

#include "net/operations.h"
#include "operations.h"
#include "region_table.h"
#include "request_values.h"

// "11": the road distance between two places. The stand-in has no road
// network: it takes the great-circle distance between the centres of the two
// cities (coordinates of each known city's centre below) and multiplies it
// by a road factor of 1.25, the usual ratio of road to straight-line
// distance between Chinese cities, rounded to whole kilometres.
namespace ygz::service {
namespace {

struct Centre {
  std::string_view code;
  double latitude;
  double longitude;
};

constexpr Centre kCentres[] = {
    {"1101", 39.90, 116.40}, {"1201", 39.13, 117.20}, {"1301", 38.04, 114.51}, {"1306", 38.87, 115.46},
    {"1401", 37.87, 112.55}, {"1501", 40.84, 111.75}, {"2101", 41.80, 123.43}, {"2102", 38.91, 121.61},
    {"2201", 43.82, 125.32}, {"2301", 45.80, 126.53}, {"3101", 31.23, 121.47}, {"3201", 32.06, 118.80},
    {"3205", 31.30, 120.58}, {"3301", 30.27, 120.15}, {"3302", 29.87, 121.55}, {"3401", 31.82, 117.23},
    {"3501", 26.07, 119.30}, {"3502", 24.48, 118.09}, {"3601", 28.68, 115.86}, {"3701", 36.65, 117.12},
    {"3702", 36.07, 120.38}, {"3713", 35.10, 118.36}, {"4101", 34.75, 113.62}, {"4102", 34.80, 114.31},
    {"4103", 34.62, 112.45}, {"4104", 33.77, 113.19}, {"4105", 36.10, 114.39}, {"4107", 35.30, 113.93},
    {"4108", 35.22, 113.24}, {"4110", 34.04, 113.85}, {"4113", 33.00, 112.53}, {"4114", 34.41, 115.66},
    {"4116", 33.63, 114.70}, {"4201", 30.59, 114.31}, {"4301", 28.23, 112.94}, {"4401", 23.13, 113.26},
    {"4403", 22.54, 114.06}, {"4419", 23.02, 113.75}, {"4501", 22.82, 108.37}, {"5001", 29.56, 106.55},
    {"5101", 30.57, 104.07}, {"5201", 26.65, 106.63}, {"5301", 25.04, 102.71}, {"6101", 34.34, 108.94},
    {"6201", 36.06, 103.83}, {"6501", 43.83, 87.62},
};

constexpr double kRoadFactor = 1.25;
constexpr double kEarthRadiusKm = 6371.0;
constexpr std::size_t kMaxNameWidth = 100;

// The centre of a city by its name, or of a province by its short name (its
// first known city).
std::optional<Centre> CentreOf(const std::string& name) {
  std::string code;
  for (const Region& city : KnownCities())
    if (city.name == name) code = city.code;
  if (code.empty()) {
    for (const Region& city : KnownCities()) {
      if (RegionNameForCode(city.code.substr(0, 2)) == name) {
        code = city.code;
        break;
      }
    }
  }
  for (const Centre& centre : kCentres)
    if (centre.code == code) return centre;
  return std::nullopt;
}

double Radians(double degrees) { return degrees * 3.14159265358979323846 / 180.0; }

double GreatCircleKm(const Centre& a, const Centre& b) {
  const double dLat = Radians(b.latitude - a.latitude);
  const double dLon = Radians(b.longitude - a.longitude);
  const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(Radians(a.latitude)) * std::cos(Radians(b.latitude)) * std::sin(dLon / 2) * std::sin(dLon / 2);
  return 2 * kEarthRadiusKm * std::asin(std::sqrt(h));
}

}  // namespace

Json::Value Distance(ServiceState&, const Account&, const Json::Value& request) {
  const std::string start = TextMember(request, "startCity").value_or("");
  const std::string end = TextMember(request, "endCity").value_or("");
  if (start.size() > kMaxNameWidth || end.size() > kMaxNameWidth) return RefusalReply(reqtype::kDistance, "地名过长");
  Json::Value reply = AcceptReply(reqtype::kDistance);
  reply["result"] = Json::Value(Json::objectValue);
  const std::optional<Centre> from = CentreOf(start);
  const std::optional<Centre> to = CentreOf(end);
  if (from && to && from->code != to->code) {
    const long km = std::lround(GreatCircleKm(*from, *to) * kRoadFactor);
    reply["result"]["distance"] = std::to_string(km) + "公里";
  }
  return reply;
}

}  // namespace ygz::service
