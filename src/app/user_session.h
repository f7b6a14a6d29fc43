#pragma once

#include <mutex>
#include <string>

#include <json/value.h>

#include "net/request_client.h"

namespace ygz {

// The logged-in user, as the login reply describes it, plus the city the
// board shows. Texts are UTF-8.
struct UserSessionData {
  std::string userName;
  std::string userPwd;  // the password that was sent in the login request
  double userID = 0;
  std::string companyName;
  std::string mobile;
  std::string phones;
  int userLevel = 0;
  std::string cityName;
  std::string cityID;
  int isFirstCall = 0;
  std::string trueName;
  std::string number;
  std::string managerPhone;
  std::string CurrentCityName;
  std::string CurrentCityCode;
};

// Fills a session from the login reply's "userInfo" and the password sent;
// the current city starts as the user's home city. Members that are missing
// or of another type read as "" or 0.
UserSessionData SessionFromUserInfo(const Json::Value& userInfo, const std::string& password);

// The process-wide session. Workers read it as a snapshot taken under its
// lock, so a re-login never tears a text that another thread is copying.
class UserSession final : public SessionSource {
 public:
  UserSessionData Snapshot() const;
  void Replace(UserSessionData data);
  void SetCurrentCity(const std::string& name, const std::string& code);
  bool LoggedIn() const;

  SessionCredentials Credentials() const override;

 private:
  mutable std::mutex lock_;
  UserSessionData data_;
  bool loggedIn_ = false;
};

}  // namespace ygz
