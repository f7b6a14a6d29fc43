#include "app/login_flow.h"

#include <cstdlib>

#include "app/client_app.h"
#include "net/reply_reader.h"
#include "store/city_tables.h"
#include "store/settings_tables.h"

namespace ygz {

namespace {

// Ids of the city-list changes travel as text; a number is read as well.
std::int64_t IdMember(const ReplyReader& change, const char* key) {
  const ReplyReader member = change[key];
  if (member.Value().isString()) return std::atoll(member.AsString().c_str());
  return member.AsInt64();
}

}  // namespace

RememberedLogin ReadRememberedLogin(const std::string& mainDatabase, bool firstStart, const PasswordCipher& cipher,
                                    PasswordProtector* protector) {
  RememberedLogin remembered;
  UsersTable users;
  if (!users.Open(mainDatabase) || users.IsEOF()) return remembered;
  remembered.hasRow = true;
  remembered.options = {users.IsNotRememberPass == 1, users.IsNotAutoLogin == 1, users.IsNotRemberUser == 1};
  if (remembered.options.rememberPass) {
    remembered.password = DecodeStoredPassword(users.LoginPass, firstStart, cipher, protector);
  }
  if (remembered.options.rememberUser) remembered.userName = users.LoginName;
  return remembered;
}

int Login(ClientApp& app, RequestClient& client, const std::string& userName, const std::string& password,
          LoginPrompts& prompts) {
  Json::Value reply;
  client.SendRequest(LoginRequest(userName, password), reply);
  const ReplyReader read(reply);
  const std::string hotline = app.Config().serviceHotline;
  if (read.Int("loginState") == 1) {
    if (!read["userInfo"].IsObject()) {
      prompts.Show("收到用户信息户信息为空值，请重试或联系客服" + hotline);
      return 1;
    }
    app.Session().Replace(SessionFromUserInfo(reply["userInfo"], password));
    return 0;
  }
  if (!read.Has("message") || reply["message"].isNull()) {
    prompts.Show("网络故障，请重试或联系客服" + hotline);
  } else if (const std::string message = read.String("message"); !message.empty()) {
    prompts.Show(message);
  } else {
    prompts.Show("连接服务器出错");
  }
  return 1;
}

void SaveLoginSettings(const std::string& mainDatabase, const std::string& userName, const std::string& password,
                       const LoginOptions& options, const PasswordCipher& cipher, PasswordProtector* protector) {
  UsersTable users;
  if (!users.Open(mainDatabase)) return;
  const std::string stored = EncodeStoredPassword(password, cipher, protector);
  const std::int64_t rememberPass = options.rememberPass, autoLogin = options.autoLogin,
                     rememberUser = options.rememberUser;
  if (users.GetRecordCount() == 0) {
    users.ExeSQL(
        "insert into [Users] (LoginName,LoginPass,IsNotRememberPass,IsNotAutoLogin,IsNotRemberUser) "
        "values (?,?,?,?,?)",
        {userName, stored, rememberPass, autoLogin, rememberUser});
  } else {
    users.ExeSQL(
        "update [Users] set LoginPass = ?, IsNotRememberPass = ?, IsNotAutoLogin = ?, IsNotRemberUser = ?, "
        "LoginName = ?",
        {stored, rememberPass, autoLogin, rememberUser, userName});
  }
}

void UpdateCityList(ClientApp& app, RequestClient& client, const std::string& mainDatabase,
                    const std::string& userName, const std::string& password, LoginPrompts& prompts) {
  CityListTable cities;
  SystemSetTable settings;
  cities.Open(mainDatabase);
  const bool haveSettings = settings.Open(mainDatabase);

  Json::Value request;
  request["reqType"] = "10";
  request["version"] = static_cast<Json::Int64>(haveSettings && !settings.IsEOF() ? settings.CityVersion : 0);
  request["userName"] = userName;
  request["userPwd"] = password;
  Json::Value reply;
  client.SendRequest(request, reply);

  const ReplyReader read(reply);
  std::int64_t version = read.Int64("version");
  if (!read.Has("result") || reply["result"].isNull()) {
    prompts.Show("城市列表更新网络故障，请重试或联系客服" + app.Config().serviceHotline);
  }
  const ReplyReader changes = read["result"];
  const int count = read.Int("numOfChanges");
  for (unsigned i = 0; i < changes.Size() && static_cast<int>(i) < count; ++i) {
    const ReplyReader change = changes[i];
    const std::int64_t id = IdMember(change, "id");
    const std::int64_t pid = IdMember(change, "pid");
    const std::string name = change.String("name");
    const std::string operation = change.String("operation");
    version = change.Int64("version");
    if (!cities.IsOpen()) continue;
    if (operation == "insert") {
      cities.ExeSQL("insert into [CityList] (Name,Id,Pid) values (?,?,?)", {name, id, pid});
    } else if (operation == "update") {
      cities.ExeSQL("update [CityList] set Name = ?, Pid = ?, Id = ? where Id = ?", {name, pid, id, id});
    } else if (operation == "delete") {
      cities.ExeSQL("delete from [CityList] where Id = ?", {id});
    }
  }
  if (haveSettings) settings.ExeSQL("update [SystemSet] set CityVersion = ?", {version});
}

}  // namespace ygz
