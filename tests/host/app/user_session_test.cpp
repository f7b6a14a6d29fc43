/*
 * Tests how the session is filled from the service's user data, and that it can be read while
 * another thread replaces it. SessionFromUserInfo takes the password separately. It reads fields
 * of the wrong type, null or absent as empty or zero, and copies the city into the current city.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <json/reader.h>

#include "app/user_session.h"

namespace {

Json::Value Parse(const char* text) {
  Json::Value value;
  Json::Reader().parse(text, value);
  return value;
}

TEST(UserSession, FillsFromUserInfoAndReadsWrongTypesAsEmpty) {
  const auto data = ygz::SessionFromUserInfo(
      Parse(R"({"userName":"demo","userID":10001,"companyName":"郑州运达物流","mobile":"13800000001",
               "phones":"0371-1","userLevel":2,"cityName":"郑州","cityID":"4101","isFirstCall":"1",
               "trueName":["x"],"number":null})"),
      "demo123");
  EXPECT_EQ(data.userName, "demo");
  EXPECT_EQ(data.userPwd, "demo123");
  EXPECT_EQ(data.userID, 10001);
  EXPECT_EQ(data.companyName, "郑州运达物流");
  EXPECT_EQ(data.userLevel, 2);
  EXPECT_EQ(data.isFirstCall, 0);  // a string where a number belongs
  EXPECT_EQ(data.trueName, "");
  EXPECT_EQ(data.number, "");
  EXPECT_EQ(data.managerPhone, "");
  EXPECT_EQ(data.CurrentCityName, "郑州");
  EXPECT_EQ(data.CurrentCityCode, "4101");
}

TEST(UserSession, SnapshotsNeverTearWhileARefillRuns) {
  ygz::UserSession session;
  ygz::UserSessionData a, b;
  a.userName = std::string(4096, 'a');
  a.userPwd = a.userName;
  b.userName = std::string(4096, 'b');
  b.userPwd = b.userName;
  session.Replace(a);
  std::atomic<bool> stop{false};
  // Alternates two data sets whose name and password are equal within each set but differ between
  // the sets.
  std::thread writer([&] {
    for (int i = 0; !stop; ++i) session.Replace(i % 2 ? a : b);
  });
  for (int i = 0; i < 2000; ++i) {
    // A torn read would pair one set's name with the other's password and fail here.
    const auto credentials = session.Credentials();
    ASSERT_EQ(credentials.userName, credentials.userPwd);
  }
  stop = true;
  writer.join();
  EXPECT_TRUE(session.LoggedIn());
}

}  // namespace
