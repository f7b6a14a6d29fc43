#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ygz {

class ClientLog;

// The user-agent text every caller sends.
inline constexpr std::string_view kUserAgent =
    "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 2.0.50727)";

// Result codes of an exchange.
inline constexpr int kHttpOk = 0;
inline constexpr int kHttpFailed = 1;    // any failure, also a URL that is not http or https
inline constexpr int kHttpTimedOut = 2;  // the platform's time-out (WinInet error 12002)
inline constexpr int kHttpNotSent = 3;   // no connection could be made: nothing reached the server

// Reply bodies are read in chunks of this size, downloads in smaller ones.
inline constexpr std::size_t kReplyChunkBytes = 102400;
inline constexpr std::size_t kDownloadChunkBytes = 10240;

// Session settings. The short defaults let an outage show within seconds
// instead of holding a worker; tests shorten them further.
struct HttpSettings {
  std::string userAgent = std::string(kUserAgent);
  unsigned connectTimeoutMs = 5000;
  unsigned connectRetries = 1;
  unsigned sendTimeoutMs = 1000;
  unsigned receiveTimeoutMs = 7000;
  unsigned dataSendTimeoutMs = 1000;
  unsigned dataReceiveTimeoutMs = 7000;
  // DownloadFile's own session: a download of an update may take long, so
  // only connecting is bounded tightly; the receive time-out is the
  // platform's default.
  unsigned downloadConnectTimeoutMs = 2000;
  unsigned downloadReceiveTimeoutMs = 60000;
  // A reply body beyond this size fails the exchange (1) instead of
  // exhausting memory.
  std::size_t maxReplyBytes = std::size_t{64} << 20;
};

// One HTTP exchange at a time over the platform's internet client (WinInet
// on Windows, libcurl on the host), with the fixed headers "Accept: *,*/*",
// "Accept-Language: zh-cn" and "Content-Type:
// application/x-www-form-urlencoded;". The reply is the whole body as
// received (UTF-8, whatever the status code). An object belongs to one thread.
// Every exchange has a connection of its own ("Connection: close"): a
// client that finds a kept connection closed under it sends the request
// again by itself, and a publication must never go out twice.
class HttpTransport {
 public:
  HttpTransport() = default;
  virtual ~HttpTransport() = default;
  HttpTransport(const HttpTransport&) = delete;
  HttpTransport& operator=(const HttpTransport&) = delete;

  // One exchange; body sent as is, or no body at all. Returns 0, 1, 2 or 3;
  // the reply is empty unless 0. A URL that is not http or https (IsHttpUrl)
  // fails with 1 before anything is sent.
  [[nodiscard]] virtual int Request(std::string_view verb, const std::string& url, std::optional<std::string_view> body,
                      std::string& reply) = 0;
  // The same with the header "Cookie: JSESSIONID=<cookie>" and never a body.
  [[nodiscard]] virtual int RequestWithCookie(std::string_view verb, const std::string& url, std::string_view cookie,
                                std::string& reply) = 0;
  // Releases what the last exchange left open; harmless when nothing is.
  virtual void Close() = 0;

  [[nodiscard]] int Post(const std::string& url, std::string_view body, std::string& reply) {
    return Request("POST", url, body, reply);
  }
};


// The platform's transport; the log receives "Error:%u\n" on failures.
// Defined by the platform layer (libcurl on the host, WinInet on Windows).
std::unique_ptr<HttpTransport> CreateHttpTransport(const HttpSettings& settings, ClientLog& log);

// Fetches url by HTTP GET into localPath. True only for status 200 with the
// whole body written; on any failure an existing file at localPath is left
// as it was (the body goes to a temporary file that replaces it at the end).
[[nodiscard]] bool DownloadFile(const std::string& url, const std::filesystem::path& localPath,
                  const HttpSettings& settings = HttpSettings{});

}  // namespace ygz
