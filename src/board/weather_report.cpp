#include "board/weather_report.h"

#include "app/client_version.h"
#include "app/user_session.h"
#include "net/operations.h"
#include "net/reply_reader.h"
#include "net/request_client.h"

namespace ygz {

namespace {

constexpr int kAttempts = 5;

// A day's texts are a temperature or a few words; longer ones are no
// weather and leave the label as it is.
constexpr std::size_t kMaxDayText = 256;

std::optional<WeatherDay> ReadDay(const ReplyReader& day) {
  // A type that is no number in range has no picture (not the 0 of 晴).
  WeatherDay read{{}, {}, {}, day.CheckedInt("type").value_or(-1)};
  std::string* texts[] = {&read.minTemp, &read.maxTemp, &read.info};
  const char* keys[] = {"minTemp", "maxTemp", "info"};
  for (std::size_t i = 0; i < 3; ++i) {
    if (day[keys[i]].Value().isNull()) continue;
    std::optional<std::string> text = day.CheckedString(keys[i], kMaxDayText);
    if (!text) return std::nullopt;
    *texts[i] = std::move(*text);
  }
  return read;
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
  // A state out of range is not the 0 of an answer.
  const bool answered = !read.Has("responseState") || read.CheckedInt("responseState") == 0;
  if (!answered || !read["weather"].IsObject()) {
    outcome.state = WeatherOutcome::State::Refused;
    return outcome;
  }
  const std::optional<WeatherDay> today = ReadDay(read["weather"]);
  if (!today) {
    outcome.state = WeatherOutcome::State::Refused;
    return outcome;
  }
  outcome.state = WeatherOutcome::State::Received;
  outcome.report.today = *today;
  const ReplyReader next = read["nextWeather"];
  // A day that cannot be read stays in its place, empty and without a
  // picture.
  for (unsigned i = 0; i < next.Size(); ++i) {
    outcome.report.next.push_back(ReadDay(next[i]).value_or(WeatherDay{{}, {}, {}, -1}));
  }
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
