#pragma once

// Runs the real ygz-service as a child process on a free loopback port,
// with its own data folder, and stops it again. The control API and the
// service endpoint are reached over HTTP on 127.0.0.1 only.
#include <json/value.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace ygz::test {

class ServiceProcess {
 public:
  // dataDir is kept across Start/Stop so that restarts find their database.
  ServiceProcess(std::filesystem::path dataDir, std::filesystem::path logFile);
  ~ServiceProcess();
  ServiceProcess(const ServiceProcess&) = delete;
  ServiceProcess& operator=(const ServiceProcess&) = delete;

  // Starts the server and waits (at most 20 s) for its ready line; false
  // when it does not come. extraArgs are appended (e.g. "--rate", "0").
  bool Start(const std::vector<std::string>& extraArgs = {"--rate", "0"});
  // SIGTERM, then SIGKILL if it has not ended within 10 s. The exit status,
  // -1 when it had to be killed or was not running.
  int Stop();

  int Port() const { return port_; }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Everything the server logged so far.
  std::string Log() const;

  // One control call: method "GET", "POST", "PUT" or "DELETE" on
  // "/_control/<route>"; the reply body parsed (null when not JSON), the
  // HTTP status in status (0 when there was no answer).
  Json::Value Control(std::string_view method, std::string_view route, const std::string& body, int* status = nullptr);
  // A raw POST to any path with any body; the status (0 = no answer) and body.
  int Post(std::string_view path, const std::string& body, std::string* reply = nullptr);
  int Get(std::string_view path, std::string* reply = nullptr);

 private:
  std::filesystem::path dataDir_;
  std::filesystem::path logFile_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace ygz::test
