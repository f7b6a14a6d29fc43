#pragma once

// The main window under test: a client application logged in as demo at
// the ygz-service the ctest fixture started, databases from the program's
// embedded templates in a folder of their own, and helpers that pump
// messages and answer the window's message boxes.
#include <atomic>
#include <functional>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

#include <json/value.h>

#include "app/client_app.h"
#include "base/client_log.h"
#include "support/temp_dir.h"
#include "win/support/message_pump.h"

namespace ygz::test {

// The port the fixture's service listens on; nothing when it is not running.
std::optional<int> ServicePort();

class BoardEnvironment;

// The JSON text with the plain value of its first member `member` (a number,
// a text without a comma) written as `value`, any JSON; as it was when it
// has no such member. Hostile replies are written from real ones so.
std::string WithMember(std::string json, const std::string& member, const std::string& value);

// A client logged in as demo against the fixture's service, in env; the test
// fails (it is not skipped) when there is no service or no login.
void StartLoggedIn(std::unique_ptr<BoardEnvironment>& env);

// Publishes a cargo listing ("4") of the logged-in user from 郑州 to 上海
// through env's client; its id, 0 when it was refused.
std::int32_t PublishCargo(BoardEnvironment& env, const std::string& content, const std::string& contacts = "张建国",
                          const std::string& phone = "13903711234");

class BoardEnvironment {
 public:
  // clock: the application's (tests of minutes-long periods inject one).
  explicit BoardEnvironment(int port, const Clock& clock = SystemClock::Instance());
  bool LoggedIn() const { return loggedIn_; }
  ClientApp& App() { return *app_; }
  std::string MainDb() const;
  std::string CacheDb() const;

  // The service's control API: POST / GET / DELETE with a JSON body.
  Json::Value Control(const std::string& verb, const std::string& path, const std::string& body = "");
  // The decoded requests the service received with this reqType.
  std::vector<Json::Value> Requests(const std::string& reqType);
  // The next request of this operation is answered with this reply (a JSON
  // object's text), or with these bytes as they stand; the others pass.
  // "" when planned, else what the service said.
  std::string PlanReply(const std::string& reqType, const std::string& json);
  std::string PlanRawReply(const std::string& reqType, const std::string& bytes);

 private:
  TempDir dir_;
  ClientLog log_;
  std::unique_ptr<ClientApp> app_;
  bool loggedIn_ = false;
};

// Answers message boxes and dialogs (class "#32770") of a thread with a
// button and remembers their texts. The windows in ignore are left alone.
class DialogAnswerer {
 public:
  DialogAnswerer(DWORD thread, std::set<HWND> ignore);
  ~DialogAnswerer();
  void Answer(int button) { button_ = button; }
  std::vector<std::string> Texts();
  void Clear();

 private:
  void Run();
  DWORD thread_;
  std::set<HWND> ignore_;
  std::atomic<int> button_{IDOK};
  std::atomic<bool> stop_{false};
  std::mutex lock_;
  std::vector<std::string> texts_;
  std::set<HWND> answered_;
  std::thread worker_;
};

}  // namespace ygz::test
