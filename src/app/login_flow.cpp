#include "app/login_flow.h"

#include <algorithm>
#include <charconv>

#include "app/client_app.h"
#include "app/login_reply.h"
#include "net/operations.h"
#include "net/reply_reader.h"
#include "store/city_tables.h"
#include "store/settings_tables.h"

namespace ygz {

namespace {

// A region's name is a few characters; a longer one is no region's.
constexpr std::size_t kMaxCityName = 256;

// Ids of the city-list changes travel as text (read as atoi reads it: the
// leading digits); a number is read as well, a missing one as 0. nullopt
// when it is neither or does not fit the table's integer.
std::optional<std::int64_t> IdMember(const ReplyReader& change, const char* key) {
  const ReplyReader member = change[key];
  if (member.Value().isNull()) return 0;
  if (!member.Value().isString()) {
    const std::optional<int> number = member.AsCheckedInt();
    if (!number) return std::nullopt;
    return *number;
  }
  const std::string text = member.AsString();
  std::size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
  int id = 0;
  const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), id);
  if (error == std::errc::result_out_of_range) return std::nullopt;
  return id;
}

// A list version: missing reads as 0, anything but an integer as nullopt.
std::optional<std::int64_t> VersionMember(const ReplyReader& object) {
  if (object["version"].Value().isNull()) return 0;
  return object.CheckedInt64("version");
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
  // The reply's members tell every outcome, an empty reply included.
  (void)client.SendRequest(LoginRequest(userName, password), reply);
  LoginJudgement judgement = JudgeLoginReply(reply, userName, password);
  const std::string hotline = app.Config().serviceHotline;
  switch (judgement.outcome) {
    case LoginOutcome::kAccepted:
      app.Session().Replace(std::move(judgement.session));
      return 0;
    case LoginOutcome::kNoUserData:
      prompts.Show("收到用户信息户信息为空值，请重试或联系客服" + hotline);
      break;
    case LoginOutcome::kBadUserData:
      prompts.Show("收到的用户信息有误，请重试或联系客服" + hotline);
      break;
    case LoginOutcome::kNoReply:
      prompts.Show("网络故障，请重试或联系客服" + hotline);
      break;
    case LoginOutcome::kRefused:
      prompts.Show(judgement.message.empty() ? std::string("连接服务器出错") : judgement.message);
      break;
  }
  return 1;
}

void SaveLoginSettings(const std::string& mainDatabase, const std::string& userName, const std::string& password,
                       const LoginOptions& options, const PasswordCipher& cipher, PasswordProtector* protector) {
  UsersTable users;
  if (!users.Open(mainDatabase)) return;
  // Only a password the user asked to remember is kept; unchecking the box
  // removes the one stored before.
  const std::string stored = options.rememberPass ? EncodeStoredPassword(password, cipher, protector) : std::string();
  const std::int64_t rememberPass = options.rememberPass, autoLogin = options.autoLogin,
                     rememberUser = options.rememberUser;
  // Failures here are silent: the login has succeeded, only the remembered
  // settings are lost, and the wrapper logs the statement's error.
  if (users.GetRecordCount() == 0) {
    (void)users.ExeSQL(
        "insert into [Users] (LoginName,LoginPass,IsNotRememberPass,IsNotAutoLogin,IsNotRemberUser) "
        "values (?,?,?,?,?)",
        {userName, stored, rememberPass, autoLogin, rememberUser});
  } else {
    (void)users.ExeSQL(
        "update [Users] set LoginPass = ?, IsNotRememberPass = ?, IsNotAutoLogin = ?, IsNotRemberUser = ?, "
        "LoginName = ?",
        {stored, rememberPass, autoLogin, rememberUser, userName});
  }
}

void UpdateCityList(ClientApp& app, RequestClient& client, const std::string& mainDatabase,
                    const std::string& userName, const std::string& password, LoginPrompts& prompts) {
  std::int64_t storedVersion = 0;
  {
    SystemSetTable settings;
    if (settings.Open(mainDatabase) && !settings.IsEOF()) storedVersion = settings.CityVersion;
  }
  Json::Value request;
  request[member::kReqType] = std::string(reqtype::kCityListChanges);
  request["version"] = static_cast<Json::Int64>(storedVersion);
  request[member::kUserName] = userName;
  request[member::kUserPwd] = password;
  Json::Value reply;
  const int sent = client.SendRequest(request, reply);

  const ReplyReader read(reply);
  if (read["result"].Value().isNull()) {
    prompts.Show("城市列表更新网络故障，请重试或联系客服" + app.Config().serviceHotline);
  }
  // A failed or refused update keeps the stored version, so that the next
  // login asks for the same changes again. (A refusal returns 0 until the
  // client signs out.)
  if (sent != 0 || read.Int(member::kResponseState) == 1) return;
  CityListTable cities;
  if (!cities.Open(mainDatabase)) return;
  const ReplyReader changes = read["result"];
  const unsigned count = static_cast<unsigned>(std::max(read.Int("numOfChanges"), 0));
  std::optional<std::int64_t> version = VersionMember(read);
  // All changes and the version they lead to, or none of them: a change
  // applied again (after a failure) leaves one row per id.
  (void)cities.RunInTransaction([&] {
    for (unsigned i = 0; i < changes.Size() && i < count; ++i) {
      const ReplyReader change = changes[i];
      // A change that cannot be read ends the update unapplied: half of
      // a list's changes under the new version would never come again.
      const std::optional<std::int64_t> id = IdMember(change, "id");
      const std::optional<std::int64_t> pid = IdMember(change, "pid");
      const std::optional<std::string> name =
          change["name"].Value().isNull() ? std::string() : change.CheckedString("name", kMaxCityName);
      const std::string operation = change.String("operation");
      version = VersionMember(change);
      if (!id || !pid || !name || !version) return false;
      bool applied = true;
      if (operation == "insert") {
        applied = cities.ExeSQL("update [CityList] set Name = ?, Pid = ? where Id = ?", {*name, *pid, *id}) &&
                  cities.ExeSQL("insert into [CityList] (Name,Id,Pid) select ?,?,? "
                                "where not exists (select 1 from [CityList] where Id = ?)",
                                {*name, *id, *pid, *id});
      } else if (operation == "update") {
        applied =
            cities.ExeSQL("update [CityList] set Name = ?, Pid = ?, Id = ? where Id = ?", {*name, *pid, *id, *id});
      } else if (operation == "delete") {
        applied = cities.ExeSQL("delete from [CityList] where Id = ?", {*id});
      }
      if (!applied) return false;
    }
    return version && cities.ExeSQL("update [SystemSet] set CityVersion = ?", {*version});
  });
}

}  // namespace ygz
