#pragma once

#include <string>

#include <json/value.h>

#include "app/user_session.h"

namespace ygz {

// What a login reply means, for the dialog's login and the silent re-login
// alike.
enum class LoginOutcome {
  kAccepted,     // session holds the user
  kNoReply,      // no "message": the service did not answer
  kRefused,      // message holds the service's text (may be empty)
  kNoUserData,   // accepted, but "userInfo" is missing or not an object
  kBadUserData,  // accepted, but "userInfo" does not describe the user who logged in
};

struct LoginJudgement {
  LoginOutcome outcome = LoginOutcome::kNoReply;
  std::string message;
  UserSessionData session;
};

// Judges the reply to the login request sent with userName and password.
// An accepted "userInfo" must hold texts where texts belong and integers for
// "userID", "userLevel" and "isFirstCall" (absent or null members read as ""
// or 0), a positive "userID", and the user who logged in: "userName" is the
// name sent, or the name sent is the decimal "userID" (the login box takes
// either). Anything else would leave a session that names nobody, or
// somebody else.
LoginJudgement JudgeLoginReply(const Json::Value& reply, const std::string& userName, const std::string& password);

}  // namespace ygz
