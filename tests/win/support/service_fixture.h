#pragma once

#include <string>
#include <string_view>

#include <json/value.h>

namespace ygz::test {

// The ygz-service the test fixture started on the Linux side (see
// scripts/service-fixture.sh), reached over loopback through WinInet.
class ServiceFixture {
 public:
  ServiceFixture();
  bool Ready() const { return port_ > 0; }
  int Port() const { return port_; }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // One call of the control API ("/_control/<route>"); the reply parsed
  // (null when it is not JSON).
  Json::Value Control(std::string_view method, std::string_view route, const std::string& body = "{}") const;
  // Back to the seeded state.
  void Reset() const { Control("POST", "reset"); }
  // The inner requests the service received since the last reset.
  Json::Value Requests() const { return Control("GET", "requests")["requests"]; }

 private:
  int port_ = 0;
};

// A Linux path (as ctest passes them) as Wine sees it.
std::wstring WinePath(const std::string& unixPath);

}  // namespace ygz::test
