// The login against the real service stand-in, on real database files.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/client_app.h"
#include "base/client_log.h"
#include "app/login_flow.h"
#include "base/base64.h"
#include "store/city_tables.h"
#include "store/settings_tables.h"
#include "support/temp_dir.h"
#include "../service/service_process.h"

namespace {

// Collects every text the login code shows, so tests can check the exact messages and that nothing
// at all was shown on success.
class RecordingPrompts : public ygz::LoginPrompts {
 public:
  void Show(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

// Each test gets its own service process, a fresh copy of the template database and a new
// ClientApp pointed at that service.
class LoginFlowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service_.Start());
    // Copying the template keeps the shared template file unchanged by the tests that write
    // settings and city rows.
    std::filesystem::copy_file(std::filesystem::path(YGZ_DB_TEMPLATE_DIR) / "ygz.db3", dir_ / "ygz.db3");
    ygz::ClientConfig config;
    config.serviceUrl = service_.BaseUrl();
    config.serviceHotline = "400-000-1234";
    // Both receive timeouts are lowered to 2000 ms so the dropped-request cases end quickly.
    config.http.receiveTimeoutMs = config.http.dataReceiveTimeoutMs = 2000;
    // The factory reads app_->Config() only when it is called, by which time app_ has been
    // assigned.
    app_ = std::make_unique<ygz::ClientApp>(
        config, [this] { return ygz::CreateHttpTransport(app_->Config().http, log_); }, log_);
    // Everything the log writes is also appended to logged_, which the re-login test searches.
    log_.SetSink([this](std::string_view text) { logged_ += text; });
  }

  std::string Database() const { return (dir_ / "ygz.db3").string(); }
  // Makes the service answer the next single request with the given text, which is spliced
  // unquoted into the fault body and so must itself be valid JSON.
  void ScriptReply(const char* reply) {
    service_.Control("POST", "faults", std::string(R"({"kind":"reply","count":1,"reply":)") + reply + "}");
  }

  ygz::test::TempDir dir_;
  ygz::test::ServiceProcess service_{dir_ / "service", dir_ / "service.log"};
  ygz::ClientLog log_;
  std::string logged_;
  std::unique_ptr<ygz::ClientApp> app_;
  RecordingPrompts prompts_;
  // Built with an explicit length of 8 so the trailing zero byte stays part of the key.
  const ygz::PasswordCipher cipher_{std::string("wendfix\0", 8)};
};

TEST_F(LoginFlowTest, CorrectCredentialsFillTheSessionAndAreRemembered) {
  auto client = app_->NewRequestClient();
  // Login returns 0 on success; the session then holds the typed password and the user, city and
  // company data from the service.
  ASSERT_EQ(ygz::Login(*app_, *client, "demo", "demo123", prompts_), 0);
  EXPECT_TRUE(prompts_.shown.empty());
  const auto session = app_->Session().Snapshot();
  EXPECT_EQ(session.userName, "demo");
  EXPECT_EQ(session.userPwd, "demo123");
  EXPECT_EQ(session.userID, 10001);
  EXPECT_EQ(session.cityName, "郑州");
  EXPECT_EQ(session.CurrentCityCode, "4101");
  EXPECT_FALSE(session.companyName.empty());
  EXPECT_FALSE(session.managerPhone.empty());

  // The second save replaces the first row rather than adding one, and its options are the ones
  // read back.
  ygz::SaveLoginSettings(Database(), "demo", "demo123", {true, true, true}, cipher_, nullptr);
  ygz::SaveLoginSettings(Database(), "demo", "demo123", {true, false, true}, cipher_, nullptr);
  ygz::UsersTable users;
  ASSERT_TRUE(users.Open(Database()));
  EXPECT_EQ(users.GetRecordCount(), 1);
  EXPECT_EQ(users.LoginName, "demo");
  EXPECT_EQ(users.LoginPass, ygz::Base64Encode(cipher_.Encipher("demo123")));
  EXPECT_EQ(users.IsNotAutoLogin, 0);
  users.Close();
  const auto remembered = ygz::ReadRememberedLogin(Database(), false, cipher_, nullptr);
  EXPECT_EQ(remembered.userName, "demo");
  EXPECT_EQ(remembered.password, "demo123");
  EXPECT_EQ(remembered.options, (ygz::LoginOptions{true, false, true}));
}

TEST_F(LoginFlowTest, EveryFailureShowsItsMessage) {
  struct Case {
    const char* name;
    const char* scripted;  // reply the service gives, or null: none scripted
    bool drop;
    const char* password;
    std::string message;
  } cases[] = {
      {"wrong password", nullptr, false, "nope", "用户名或密码错误"},
      {"no reply", nullptr, true, "demo123", "网络故障，请重试或联系客服400-000-1234"},
      {"refused without text", R"({"loginState":0,"message":""})", false, "demo123", "连接服务器出错"},
      {"no user data", R"({"loginState":1,"userInfo":null})", false, "demo123",
       "收到用户信息户信息为空值，请重试或联系客服400-000-1234"},
      {"user data of the wrong types", R"({"loginState":1,"userInfo":{"userName":"demo","userID":"10001"}})", false,
       "demo123", "收到的用户信息有误，请重试或联系客服400-000-1234"},
      {"user data of another user", R"({"loginState":1,"userInfo":{"userName":"wang","userID":10002}})", false,
       "demo123", "收到的用户信息有误，请重试或联系客服400-000-1234"},
  };
  // Each case scripts at most one fault, which the single login request uses up, so no fault leaks
  // into the next case.
  for (const Case& c : cases) {
    prompts_.shown.clear();
    if (c.scripted) ScriptReply(c.scripted);
    if (c.drop) service_.Control("POST", "faults", R"({"kind":"drop","count":1})");
    auto client = app_->NewRequestClient();
    // Every failure returns 1 and shows exactly one message; the network-side messages end with
    // the configured hotline.
    EXPECT_EQ(ygz::Login(*app_, *client, "demo", c.password, prompts_), 1) << c.name;
    EXPECT_EQ(prompts_.shown, std::vector<std::string>{c.message}) << c.name;
  }
  // No failed attempt leaves a logged-in session behind.
  EXPECT_FALSE(app_->Session().LoggedIn());
}

TEST_F(LoginFlowTest, CityListChangesAreAppliedAndTheVersionKept) {
  // Four entries although numOfChanges says 3, the last also carrying version 10, above the
  // reply's 9; the first name holds both quote kinds to check that it is stored as given.
  ScriptReply(R"({"version":9,"numOfChanges":3,"result":[
      {"id":"1101","pid":"0","name":"北京\"市'","operation":"update","version":7},
      {"id":"9901","pid":"41","name":"新城","operation":"insert","version":8},
      {"id":"4103","pid":"41","name":"","operation":"delete","version":9},
      {"id":"9902","pid":"41","name":"多余","operation":"insert","version":10}]})");
  auto client = app_->NewRequestClient();
  ygz::UpdateCityList(*app_, *client, Database(), "demo", "demo123", prompts_);
  EXPECT_TRUE(prompts_.shown.empty());

  ygz::CityListTable cities;
  cities.SetFilter("Id in (?, ?, ?, ?)", {std::int64_t{1101}, std::int64_t{9901}, std::int64_t{4103},
                                          std::int64_t{9902}});
  cities.SetSort("Id");
  ASSERT_TRUE(cities.Open(Database()));
  // Only 1101 and 9901 are found: 4103 was deleted and 9902 was not applied.
  ASSERT_EQ(cities.GetRecordCount(), 2);
  EXPECT_EQ(cities.Id, 1101);
  EXPECT_EQ(cities.Name, "北京\"市'");
  EXPECT_EQ(cities.Pid, 0);
  cities.MoveNext();
  EXPECT_EQ(cities.Id, 9901);
  EXPECT_EQ(cities.Pid, 41);
  ygz::SystemSetTable settings;
  ASSERT_TRUE(settings.Open(Database()));
  // The reply's version is stored, not the highest version among the entries.
  EXPECT_EQ(settings.CityVersion, 9);
}

TEST_F(LoginFlowTest, CityListFromTheServiceAndItsFailureMessage) {
  ygz::SystemSetTable settings;
  ASSERT_TRUE(settings.Open(Database()));
  // Forcing version 1 makes the unscripted service send its changes made after that version.
  ASSERT_TRUE(settings.ExeSQL("update [SystemSet] set CityVersion = 1"));
  settings.Close();
  auto client = app_->NewRequestClient();
  ygz::UpdateCityList(*app_, *client, Database(), "demo", "demo123", prompts_);
  EXPECT_TRUE(prompts_.shown.empty());
  const auto requests = service_.Control("GET", "requests", "");
  // The last recorded request is the city-list one, with reqType "10" and the version the client
  // had stored.
  const auto& sent = requests["requests"][requests["requests"].size() - 1];
  EXPECT_EQ(sent["reqType"].asString(), "10");
  EXPECT_EQ(sent["version"].asInt(), 1);
  ASSERT_TRUE(settings.Open(Database()));
  EXPECT_GT(settings.CityVersion, 1);  // the service's later changes were taken
  settings.Close();

  // A dropped request shows the city-list network message, ending with the hotline.
  service_.Control("POST", "faults", R"({"kind":"drop","count":1})");
  ygz::UpdateCityList(*app_, *client, Database(), "demo", "demo123", prompts_);
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"城市列表更新网络故障，请重试或联系客服400-000-1234"});
}

TEST_F(LoginFlowTest, PasswordIsStoredOnlyWhileRemembered) {
  auto storedPassword = [this] {
    ygz::UsersTable users;
    EXPECT_TRUE(users.Open(Database()));
    EXPECT_EQ(users.GetRecordCount(), 1);
    return users.LoginPass;
  };
  // Options are {rememberPass, autoLogin, rememberUser}; with rememberPass false the stored
  // password is emptied, even after a save that had stored it.
  ygz::SaveLoginSettings(Database(), "demo", "demo123", {false, false, true}, cipher_, nullptr);
  EXPECT_EQ(storedPassword(), "");
  ygz::SaveLoginSettings(Database(), "demo", "demo123", {true, false, true}, cipher_, nullptr);
  EXPECT_EQ(storedPassword(), ygz::Base64Encode(cipher_.Encipher("demo123")));
  ygz::SaveLoginSettings(Database(), "demo", "demo123", {false, false, true}, cipher_, nullptr);
  EXPECT_EQ(storedPassword(), "");
  // ReadRememberedLogin then gives an empty password as well.
  EXPECT_EQ(ygz::ReadRememberedLogin(Database(), false, cipher_, nullptr).password, "");
}

TEST_F(LoginFlowTest, FailedCityListUpdatesKeepTheVersionAndRepeatsAddNoRows) {
  auto cityVersion = [this] {
    ygz::SystemSetTable settings;
    EXPECT_TRUE(settings.Open(Database()));
    return settings.CityVersion;
  };
  auto rowsWithId = [this](std::int64_t id) {
    ygz::CityListTable cities;
    cities.SetFilter("Id = ?", {id});
    EXPECT_TRUE(cities.Open(Database()));
    return cities.GetRecordCount();
  };
  // The template must already hold a positive version, or the checks that it stays unchanged would
  // prove nothing.
  const std::int64_t start = cityVersion();
  ASSERT_GT(start, 0);
  auto client = app_->NewRequestClient();

  service_.Control("POST", "faults", R"({"kind":"drop","count":1})");
  ygz::UpdateCityList(*app_, *client, Database(), "demo", "demo123", prompts_);
  EXPECT_EQ(cityVersion(), start) << "no reply";
  // responseState 1 with version 0 counts as a refusal and must not overwrite the stored version.
  ScriptReply(R"({"responseState":1,"version":0,"numOfChanges":0,"result":[]})");
  ygz::UpdateCityList(*app_, *client, Database(), "demo", "demo123", prompts_);
  EXPECT_EQ(cityVersion(), start) << "refused";

  // The same changes twice, as after a version that was not stored.
  const char* changes = R"({"version":12,"numOfChanges":3,"result":[
      {"id":"9901","pid":"41","name":"新城","operation":"insert","version":11},
      {"id":"9901","pid":"41","name":"新城区","operation":"insert","version":12},
      {"id":"4101","pid":"41","name":"郑州","operation":"insert","version":12}]})";
  // Both runs must leave one row per id: 9901, inserted twice in one reply, ends as one row with
  // the later name, and the insert of 4101 leaves a single row.
  for (int run = 0; run < 2; ++run) {
    ScriptReply(changes);
    ygz::UpdateCityList(*app_, *client, Database(), "demo", "demo123", prompts_);
    EXPECT_EQ(cityVersion(), 12);
    EXPECT_EQ(rowsWithId(9901), 1);
    EXPECT_EQ(rowsWithId(4101), 1);
  }
  ygz::CityListTable renamed;
  renamed.SetFilter("Id = 9901");
  ASSERT_TRUE(renamed.Open(Database()));
  EXPECT_EQ(renamed.Name, "新城区");
}

TEST_F(LoginFlowTest, ReloginRenewsTheSessionOrTellsWhy) {
  auto client = app_->NewRequestClient();
  ASSERT_EQ(ygz::Login(*app_, *client, "demo", "demo123", prompts_), 0);
  app_->Session().SetCurrentCity("洛阳", "4103");
  // Relogin reuses the session's credentials and keeps the city chosen after the first login.
  EXPECT_EQ(app_->Relogin(), 0);
  EXPECT_EQ(app_->Session().Snapshot().CurrentCityCode, "4103");

  service_.Control("POST", "faults", R"({"kind":"drop","count":1})");
  // Relogin codes: 1 for no reply, 2 for a refusal, 3 for missing or invalid user data, here a
  // userID of 0.
  EXPECT_EQ(app_->Relogin(), 1);
  ScriptReply(R"({"loginState":0,"message":"账号已停用"})");
  EXPECT_EQ(app_->Relogin(), 2);
  ScriptReply(R"({"loginState":1})");
  EXPECT_EQ(app_->Relogin(), 3);
  ScriptReply(R"({"loginState":1,"userInfo":{"userName":"demo","userID":0}})");
  EXPECT_EQ(app_->Relogin(), 3);
  // Each failure is logged as "relogin N", with the refusal text written directly before it.
  EXPECT_NE(logged_.find("relogin 1\n"), std::string::npos);
  EXPECT_NE(logged_.find("账号已停用relogin 2\n"), std::string::npos);
  EXPECT_NE(logged_.find("relogin 3\n"), std::string::npos);
  // Failed re-logins leave the earlier session data in place.
  EXPECT_EQ(app_->Session().Snapshot().userName, "demo");
}

}  // namespace
