// ygz-cli send --service URL [--uid N] [--key K] [--user NAME --password PWD]:
// runs SendRequest with the inner request on standard input and prints the
// decoded reply.
#include <ostream>

#include "base/client_log.h"
#include "base/http_url.h"
#include "cli_support.h"
#include "net/json_text.h"
#include "net/operations.h"
#include "net/request_client.h"
#include "platform/http_transport.h"

namespace ygz::cli {
namespace {

// Gives the client the same fixed credentials on every call.
class FixedSession : public SessionSource {
 public:
  explicit FixedSession(SessionCredentials credentials) : credentials_(std::move(credentials)) {}
  SessionCredentials Credentials() const override { return credentials_; }

 private:
  SessionCredentials credentials_;
};

}  // namespace

int RunSend(const std::vector<std::string>& args, CommandIo& io) {
  std::string error;
  const auto options = ParseOptions(args, {"service", "uid", "key", "user", "password"}, error);
  if (!options) return Fail(io, "send", error, kExitUsage);
  const auto cipher = KeyOption(*options, error);
  const auto uid = UidOption(*options, error);
  if (!cipher || !uid) return Fail(io, "send", error, kExitUsage);
  const auto service = options->find("service");
  if (service == options->end()) return Fail(io, "send", "--service URL is required", kExitUsage);
  if (!IsHttpUrl(service->second)) return Fail(io, "send", "the service URL must be http:// or https://", kExitUsage);

  Json::Value request;
  if (!ParseJson(ReadAll(io.in), request) || !request.isObject()) {
    return Fail(io, "send", "standard input is not a JSON object");
  }
  SessionCredentials credentials;
  credentials.userId = *uid;
  // The user and password go both into the request members and into the session's credentials.
  if (const auto user = options->find("user"); user != options->end()) {
    request[member::kUserName] = credentials.userName = user->second;
  }
  if (const auto password = options->find("password"); password != options->end()) {
    request[member::kUserPwd] = credentials.userPwd = password->second;
  }
  const FixedSession session(credentials);

  ClientLog log;
  std::string logged;
  // Log text is collected only to explain a failure at the end.
  log.SetSink([&logged](std::string_view text) { logged += text; });
  OnlineState online;
  RequestClientOptions clientOptions;
  clientOptions.serviceUrl = service->second;
  // --key is passed as text; KeyOption has already checked that it is usable.
  clientOptions.key = options->count("key") ? options->at("key") : std::string(kProductKey);
  clientOptions.session = &session;
  clientOptions.log = &log;
  RequestClient client(CreateHttpTransport(HttpSettings{}, log), online, clientOptions);

  Json::Value reply;
  const int result = client.SendRequest(request, reply);
  // The reply is printed even when the call fails, as long as one came back.
  if (!reply.isNull()) io.out << WriteStyledJson(reply);
  if (result == 0) return 0;

  std::string detail;
  // Newlines become spaces and trailing spaces are trimmed, so "timeout\n" becomes "timeout".
  for (const char c : logged) detail.push_back(c == '\n' ? ' ' : c);
  while (!detail.empty() && detail.back() == ' ') detail.pop_back();
  // A reply came back but the result was not 0, so the service refused.
  if (!reply.isNull()) return Fail(io, "send", "the service refused the request");
  return Fail(io, "send", detail.empty() ? "no valid reply from the service" : "no valid reply from the service (" + detail + ")");
}

}  // namespace ygz::cli
