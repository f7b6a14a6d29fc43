/*
 * Builds a main-window test environment: a client app aimed at the fixture service on a given
 * port, databases prepared in a folder of its own, and a demo session that is set and then logged
 * in again. Control passes requests to the service's control API. PlanReply, PlanRawReply and
 * Requests use it to script the next reply for a request type and to read back what the service
 * received. PublishCargo sends a listing through the app's own request client. DialogAnswerer
 * polls one thread's visible dialogs on a worker thread, records each new dialog's static texts
 * once, and posts the chosen button to it.
 */
#include "board_test_support.h"

#include <gtest/gtest.h>

#include "controls/ui/win_text.h"
#include "net/request_client.h"
#include "platform/wininet_http_transport.h"
#include "store/store_settings.h"
#include "win/support/service_fixture.h"
#include "win/support/template_store.h"

namespace ygz::test {

std::int32_t PublishCargo(BoardEnvironment& env, const std::string& content, const std::string& contacts,
                          const std::string& phone) {
  // The request carries the credentials from a snapshot of the current session, so a login must
  // already have happened.
  const UserSessionData session = env.App().Session().Snapshot();
  Json::Value request(Json::objectValue);
  request["reqType"] = "4";
  request["userName"] = session.userName;
  request["userPwd"] = session.userPwd;
  request["userID"] = static_cast<Json::Int64>(session.userID);
  request["copyOfID"] = "";
  request["startCity"] = "4101";
  request["endCity"] = "3101";
  request["msgType"] = "2";
  request["content"] = content;
  request["contacts"] = contacts;
  request["phone"] = phone;
  Json::Value reply;
  // Any nonzero result from SendRequest counts as a refusal, and so does a reply whose msgID is
  // not an int; both give 0.
  if (env.App().NewRequestClient()->SendRequest(request, reply) != 0) return 0;
  return reply["msgID"].isInt() ? reply["msgID"].asInt() : 0;
}

namespace {

// These short timeouts serve both the app's config and every transport that the factory below
// creates.
HttpSettings TestHttp() {
  HttpSettings http;
  http.connectTimeoutMs = 2000;
  http.sendTimeoutMs = 2000;
  http.receiveTimeoutMs = 5000;
  return http;
}

}  // namespace

// A fixture is built only to ask whether the service is up; nullopt when it is not ready.
std::optional<int> ServicePort() {
  const ServiceFixture service;
  if (!service.Ready()) return std::nullopt;
  return service.Port();
}

BoardEnvironment::BoardEnvironment(int port, const Clock& clock) {
  const StoreSettings store = PrepareTemplateStore(dir_ / "ygz");

  ClientConfig config;
  config.serviceUrl = "http://127.0.0.1:" + std::to_string(port);
  config.expressUrl = config.serviceUrl + "/express";
  config.mapScriptUrl = config.serviceUrl + "/map/api?v=1.3";
  config.newsUrl = config.serviceUrl;
  config.installFolder = store.installFolder;
  config.http = TestHttp();
  // log_ is declared before app_, so the log outlives the app and every transport the factory
  // lambda hands it.
  app_ = std::make_unique<ClientApp>(
      config, [this] { return std::make_unique<ui::WinInetHttpTransport>(TestHttp(), log_); }, log_, clock);
  UserSessionData session;
  session.userName = "demo";
  session.userPwd = "demo123";
  session.userID = 10001;
  session.cityName = "郑州";
  session.cityID = "4101";
  session.CurrentCityName = "郑州";
  session.CurrentCityCode = "4101";
  app_->Session().Replace(session);
  // The full session as the login dialog leaves it.
  loggedIn_ = app_->Relogin() == 0;
  // The current city is set again after Relogin, so tests start in 郑州 whatever the relogin left
  // behind.
  app_->Session().SetCurrentCity("郑州", "4101");
  Control("POST", "reset");
}

std::string BoardEnvironment::MainDb() const { return (dir_ / "ygz" / "ygz.db3").string(); }
std::string BoardEnvironment::CacheDb() const { return (dir_ / "ygz" / "ygz1.db3").string(); }

Json::Value BoardEnvironment::Control(const std::string& verb, const std::string& path, const std::string& body) {
  // An empty body is sent as "{}", and each call builds a fresh ServiceFixture.
  return ServiceFixture().Control(verb, path, body.empty() ? "{}" : body);
}

// For {"msgID": 12, "a": 1} and member msgID, the colon is found after the key, at points to '1',
// and end stops at ','. "12" becomes value. Only the first occurrence is changed.
std::string WithMember(std::string json, const std::string& member, const std::string& value) {
  const std::size_t key = json.find("\"" + member + "\"");
  if (key == std::string::npos) return json;
  const std::size_t colon = json.find(':', key + member.size() + 2);
  const std::size_t at = json.find_first_not_of(' ', colon + 1);
  const std::size_t end = json.find_first_of(",}\n", at);
  return json.replace(at, end - at, value);
}

// The ASSERTs return only from this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
void StartLoggedIn(std::unique_ptr<BoardEnvironment>& env) {
  const auto port = ServicePort();
  ASSERT_TRUE(port) << "no ygz-service fixture: ctest starts it (service_start) from the host build";
  env = std::make_unique<BoardEnvironment>(*port);
  ASSERT_TRUE(env->LoggedIn());
}

std::string BoardEnvironment::PlanReply(const std::string& reqType, const std::string& json) {
  const Json::Value planned =
      Control("POST", "faults", R"({"kind": "reply", "count": 1, "reqType": ")" + reqType + R"(", "reply": )" + json + "}");
  // "" means the service answered ok true; any other answer comes back as styled text.
  return planned["ok"] == true ? "" : planned.toStyledString();
}

std::string BoardEnvironment::PlanRawReply(const std::string& reqType, const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  // Each byte becomes two lowercase hex digits, high nibble first; for example, 0x7B gives "7b".
  for (unsigned char c : bytes) hex += {digits[c >> 4], digits[c & 15]};
  const Json::Value planned = Control(
      "POST", "faults", R"({"kind": "reply", "count": 1, "reqType": ")" + reqType + R"(", "replyHex": ")" + hex + R"("})");
  return planned["ok"] == true ? "" : planned.toStyledString();
}

std::vector<Json::Value> BoardEnvironment::Requests(const std::string& reqType) {
  std::vector<Json::Value> found;
  const Json::Value all = Control("GET", "requests");
  for (const Json::Value& request : all["requests"]) {
    // Entries that are not objects, or whose reqType is not a string, are skipped.
    if (request.isObject() && request["reqType"].isString() && request["reqType"].asString() == reqType) {
      found.push_back(request);
    }
  }
  return found;
}

DialogAnswerer::DialogAnswerer(DWORD thread, std::set<HWND> ignore)
    : thread_(thread), ignore_(std::move(ignore)), worker_([this] { Run(); }) {}

DialogAnswerer::~DialogAnswerer() {
  stop_ = true;
  // The loop sees stop_ within one 20 ms sleep, so the join waits at most about one pass.
  worker_.join();
}

std::vector<std::string> DialogAnswerer::Texts() {
  std::lock_guard guard(lock_);
  return texts_;
}

void DialogAnswerer::Clear() {
  std::lock_guard guard(lock_);
  texts_.clear();
}

void DialogAnswerer::Run() {
  while (!stop_) {
    std::vector<HWND> dialogs;
    EnumThreadWindows(
        thread_,
        [](HWND window, LPARAM found) {
          wchar_t name[16] = L"";
          GetClassNameW(window, name, 16);
          if (std::wstring(name) == L"#32770" && IsWindowVisible(window)) {
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&dialogs));
    for (HWND dialog : dialogs) {
      // answered_ is touched only on the worker thread and needs no lock. A dialog that stays
      // visible is still answered just once.
      if (ignore_.count(dialog) || answered_.count(dialog)) continue;
      std::string text;
      EnumChildWindows(
          dialog,
          [](HWND child, LPARAM out) {
            wchar_t name[16] = L"";
            GetClassNameW(child, name, 16);
            // The texts of all Static children are joined with no separator.
            if (std::wstring(name) == L"Static") *reinterpret_cast<std::string*>(out) += ui::GetWindowTextUtf8(child);
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&text));
      answered_.insert(dialog);
      {
        std::lock_guard guard(lock_);
        texts_.push_back(text);
      }
      // button_ is read at the moment of answering, so Answer() changes only the dialogs answered
      // after it.
      PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button_.load(), BN_CLICKED), 0);
    }
    Sleep(20);
  }
}

}  // namespace ygz::test
