/*
 * Reads the service's port from the file "port" in the folder named by YGZ_SERVICE_DIR, seen
 * through Wine's drive Z. Each control call uses a fresh HTTP transport and parses the reply as
 * JSON.
 */
#include "win/support/service_fixture.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/client_log.h"
#include "net/json_text.h"
#include "platform/http_transport.h"

namespace ygz::test {

std::wstring WinePath(const std::string& unixPath) {
  // /tmp/a becomes Z:\tmp\a; each byte is widened on its own, so only ASCII paths come through
  // whole.
  std::wstring path = L"Z:" + std::wstring(unixPath.begin(), unixPath.end());
  std::replace(path.begin(), path.end(), L'/', L'\\');
  return path;
}

ServiceFixture::ServiceFixture() {
  const char* dir = std::getenv("YGZ_SERVICE_DIR");
  if (!dir) return;
  std::ifstream portFile(std::filesystem::path(WinePath(std::string(dir) + "/port")));
  portFile >> port_;
}

Json::Value ServiceFixture::Control(std::string_view method, std::string_view route, const std::string& body) const {
  static ClientLog quiet;
  auto transport = CreateHttpTransport(HttpSettings{}, quiet);
  std::string reply;
  const std::string url = BaseUrl() + "/_control/" + std::string(route);
  const bool withBody = method != "GET";
  transport->Request(method, url, withBody ? std::optional<std::string_view>(body) : std::nullopt, reply);
  Json::Value parsed;
  ParseJson(reply, parsed);
  return parsed;
}

}  // namespace ygz::test
