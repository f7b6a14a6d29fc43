#include "service_server.h"

#include <dirent.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <memory>

#include "control_api.h"
#include "endpoint.h"
#include "guarded_server.h"
#include "net/request_envelope.h"
#include "service_log.h"
#include "tool_routes.h"
#include "version_file.h"

namespace ygz::service {
namespace {

int PortOf(const sockaddr_storage& address) {
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
  return -1;
}

// Ends the connection a request came on without an answer. The HTTP library
// does not hand out its sockets, so find the one with this request's local
// and remote ports and shut it down; the library then fails to write and
// closes it as usual.
void DropConnection(const httplib::Request& req) {
  DIR* fds = opendir("/proc/self/fd");
  if (!fds) return;
  while (dirent* entry = readdir(fds)) {
    int fd = std::atoi(entry->d_name);
    if (fd <= 2 || fd == dirfd(fds)) continue;
    sockaddr_storage local{}, remote{};
    socklen_t localSize = sizeof local, remoteSize = sizeof remote;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0) continue;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&remote), &remoteSize) != 0) continue;
    if (PortOf(local) == req.local_port && PortOf(remote) == req.remote_port) {
      shutdown(fd, SHUT_RDWR);
      break;
    }
  }
  closedir(fds);
}

}  // namespace

struct ServiceServer::Impl {
  GuardedServer server;
};

ServiceServer::ServiceServer(ServiceState& state, ListingGenerator& generator) : impl_(std::make_unique<Impl>()) {
  httplib::Server& server = impl_->server;
  server.set_payload_max_length(kMaxOtherBodyBytes);
  // The body is read through a content reader: the library caps form bodies
  // it parses itself at 8 KiB, far below what the client may send.
  server.Post(std::string(kServicePath), [&state](const httplib::Request& req, httplib::Response& res,
                                                  const httplib::ContentReader& content) {
    std::string body;
    const bool whole = content([&body](const char* data, std::size_t length) {
      body.append(data, length);
      return body.size() <= kMaxBodyBytes;
    });
    if (!whole) {
      res.status = 413;
      return;
    }
    EndpointAnswer answer = HandleServiceRequest(state, body);
    if (answer.drop) return DropConnection(req);
    res.status = answer.status;
    res.set_content(answer.body, "text/plain; charset=UTF-8");
  });
  server.Get("/version.ini", [&state](const httplib::Request&, httplib::Response& res) {
    std::optional<std::string> text = ReadVersionFile(state.VersionFile());
    if (!text) {
      res.status = 404;
      return;
    }
    res.set_content(*text, "text/plain");
  });
  RegisterControlApi(server, state, generator);
  RegisterToolRoutes(server);
  server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
    if (res.status >= 400)
      LogLine(std::to_string(res.status) + " " + req.method + " " + req.path + " (" + std::to_string(req.body.size()) +
              " bytes)");
  });
  server.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
    LogLine("internal error while answering " + req.path);
    res.status = 500;
  });
}

ServiceServer::~ServiceServer() = default;

int ServiceServer::Bind(const std::string& host, int port) {
  const int bound = port == 0 ? impl_->server.bind_to_any_port(host) : impl_->server.bind_to_port(host, port) ? port : -1;
  if (bound > 0 && !impl_->server.WidenAcceptQueue()) LogLine("the accept queue stays at the library's length");
  if (bound > 0) SetPublicBaseUrl("http://" + host + ":" + std::to_string(bound));
  return bound;
}

bool ServiceServer::Run() { return impl_->server.listen_after_bind(); }

void ServiceServer::Stop() { impl_->server.stop(); }

}  // namespace ygz::service
