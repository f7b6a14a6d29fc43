#include "board/weather_report.h"

#include "app/client_version.h"
#include "app/user_session.h"
#include "net/operations.h"
#include "net/reply_reader.h"
#include "net/request_client.h"

namespace ygz {

namespace {

constexpr int kAttempts = 5;

WeatherDay ReadDay(const ReplyReader& day) {
  return {day.String("minTemp"), day.String("maxTemp"), day.String("info"), day.Int("type")};
}

}  // namespace

Json::Value WeatherRequest(const UserSessionData& session, const std::string& cityCode) {
  Json::Value request(Json::objectValue);
  request[member::kClientType] = "0";
  request[member::kClientVer] = kClientVersion;
  request[member::kReqType] = std::string(reqtype::kWeather);
  request[member::kUserName] = session.userName;
  request[member::kUserPwd] = session.userPwd;
  request["cityWeather"] = cityCode;
  return request;
}

WeatherOutcome FetchWeather(RequestClient& client, const UserSessionData& session, const std::string& cityCode) {
  const Json::Value request = WeatherRequest(session, cityCode);
  Json::Value reply;
  int attempt = 0;
  while (client.SendRequest(request, reply) != 0) {
    if (++attempt == kAttempts) return {};
  }
  WeatherOutcome outcome;
  const ReplyReader read(reply);
  if (read.Int("responseState") != 0 || !read["weather"].IsObject()) {
    outcome.state = WeatherOutcome::State::Refused;
    return outcome;
  }
  outcome.state = WeatherOutcome::State::Received;
  outcome.report.today = ReadDay(read["weather"]);
  const ReplyReader next = read["nextWeather"];
  for (unsigned i = 0; i < next.Size(); ++i) outcome.report.next.push_back(ReadDay(next[i]));
  return outcome;
}

std::optional<int> WeatherPictureNumber(int type) {
  if ((type >= 0 && type <= 29) || type == 31) return 219 + type;
  return std::nullopt;
}

std::string WeatherLabelText(const WeatherDay& day) { return day.minTemp + "-" + day.maxTemp + "   " + day.info; }

std::string ForecastTemperatures(const std::string& prefix, const WeatherDay& day) {
  return prefix + day.minTemp + "/" + day.maxTemp + "   ";
}

}  // namespace ygz
