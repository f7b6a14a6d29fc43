#pragma once

#include <optional>
#include <string>
#include <vector>

#include <json/value.h>

namespace ygz {

class RequestClient;
struct UserSessionData;

// One day of the city's weather ("21"); texts UTF-8.
struct WeatherDay {
  std::string minTemp;
  std::string maxTemp;
  std::string info;
  int type = 0;
};

struct WeatherReport {
  WeatherDay today;
  std::vector<WeatherDay> next;  // the following days, as the service lists them
};

// {"reqType": "21", "userName", "userPwd", "cityWeather": code} (code empty:
// the whole country).
Json::Value WeatherRequest(const UserSessionData& session, const std::string& cityCode);

struct WeatherOutcome {
  enum class State { Unreached, Refused, Received } state = State::Unreached;
  WeatherReport report;  // when Received
};

// Asks up to five times while the exchange fails; Refused when the service
// answered with "responseState" not 0 (or without today's weather).
WeatherOutcome FetchWeather(RequestClient& client, const UserSessionData& session, const std::string& cityCode);

// The picture of a weather type: 219 + type for the types that have one
// (0 to 29 and 31); nothing for the others.
std::optional<int> WeatherPictureNumber(int type);

// Beside the city label: "5-12   晴".
std::string WeatherLabelText(const WeatherDay& day);
// In the forecast: "5/12   ", after a prefix such as "明天 ".
std::string ForecastTemperatures(const std::string& prefix, const WeatherDay& day);

}  // namespace ygz
