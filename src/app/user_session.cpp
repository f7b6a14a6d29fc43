/*
 * Builds the session from the login reply and keeps the process-wide copy behind one mutex; every
 * accessor takes the lock, so readers receive whole copies. Replace is the only call that marks
 * the session logged in.
 */
#include "app/user_session.h"

#include "net/reply_reader.h"

namespace ygz {

UserSessionData SessionFromUserInfo(const Json::Value& userInfo, const std::string& password) {
  const ReplyReader info(userInfo);
  UserSessionData data;
  data.userName = info.String("userName");
  data.userPwd = password;
  // The user id is kept as a double here; Credentials later narrows it to a 64-bit integer.
  data.userID = info.Double("userID");
  data.companyName = info.String("companyName");
  data.mobile = info.String("mobile");
  data.phones = info.String("phones");
  data.userLevel = info.Int("userLevel");
  data.cityName = info.String("cityName");
  data.cityID = info.String("cityID");
  data.isFirstCall = info.Int("isFirstCall");
  data.trueName = info.String("trueName");
  data.number = info.String("number");
  data.managerPhone = info.String("managerPhone");
  // The current city starts as the home city; SetCurrentCity changes only these two fields.
  data.CurrentCityName = data.cityName;
  data.CurrentCityCode = data.cityID;
  return data;
}

UserSessionData UserSession::Snapshot() const {
  std::lock_guard guard(lock_);
  return data_;
}

void UserSession::Replace(UserSessionData data) {
  std::lock_guard guard(lock_);
  data_ = std::move(data);
  // Nothing in this class sets loggedIn_ back to false.
  loggedIn_ = true;
}

void UserSession::SetCurrentCity(const std::string& name, const std::string& code) {
  std::lock_guard guard(lock_);
  data_.CurrentCityName = name;
  data_.CurrentCityCode = code;
}

bool UserSession::LoggedIn() const {
  std::lock_guard guard(lock_);
  return loggedIn_;
}

SessionCredentials UserSession::Credentials() const {
  std::lock_guard guard(lock_);
  // The cast drops any fraction, e.g. 12345.0 becomes 12345.
  return {data_.userName, data_.userPwd, static_cast<std::int64_t>(data_.userID)};
}

}  // namespace ygz
