/*
 * Carries out HTTP exchanges and file downloads through libcurl's multi interface, so that the
 * program can time stalls itself. Exchange prepares an easy handle with the URL, fixed headers,
 * verb and a bounded reply sink. It hands the handle to Run, which polls until the transfer ends
 * or no byte moves for too long, then maps libcurl's result to the kHttp codes. DownloadFile goes
 * through the same Run with a sink that writes a ".part" file, renamed over the target only when
 * complete. GlobalInit runs once before any handle is made.
 */
#include "platform/curl_http_transport.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <system_error>

#include "base/client_log.h"
#include "base/http_url.h"

namespace ygz {
namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct SList {
  curl_slist* list = nullptr;
  ~SList() { curl_slist_free_all(list); }
  void Add(const std::string& line) { list = curl_slist_append(list, line.c_str()); }
};

struct Handles {
  CURL* easy = curl_easy_init();
  CURLM* multi = curl_multi_init();
  ~Handles() {
    // The easy handle is detached from the multi handle before either is freed, because Run leaves
    // it added.
    if (multi && easy) curl_multi_remove_handle(multi, easy);
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
  }
};

std::int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

struct Phases {
  unsigned sendTimeoutMs;
  unsigned receiveTimeoutMs;
  curl_off_t requestBytes;
};

// Runs a prepared transfer. libcurl bounds the connection itself; after it,
// the transfer fails with a time-out when no byte moves for the send
// time-out (while the request goes out) or the receive time-out (while
// waiting for the reply).
CURLcode Run(Handles& h, const Phases& phases, bool& timedOut) {
  timedOut = false;
  curl_multi_add_handle(h.multi, h.easy);
  // Before connecting, only libcurl's connect time-out applies. The stall clock restarts once
  // connectTime turns positive, and again on every change in the upload or download byte counts.
  std::int64_t lastActivity = SteadyMs();
  bool connected = false;
  curl_off_t lastUp = 0;
  curl_off_t lastDown = 0;
  for (;;) {
    int running = 0;
    if (curl_multi_perform(h.multi, &running) != CURLM_OK) return CURLE_FAILED_INIT;
    if (running == 0) break;
    const std::int64_t now = SteadyMs();
    curl_off_t connectTime = 0;
    curl_off_t up = 0;
    curl_off_t down = 0;
    curl_easy_getinfo(h.easy, CURLINFO_CONNECT_TIME_T, &connectTime);
    curl_easy_getinfo(h.easy, CURLINFO_SIZE_UPLOAD_T, &up);
    curl_easy_getinfo(h.easy, CURLINFO_SIZE_DOWNLOAD_T, &down);
    if (!connected && connectTime > 0) {
      connected = true;
      lastActivity = now;
    }
    if (up != lastUp || down != lastDown) {
      lastUp = up;
      lastDown = down;
      lastActivity = now;
    }
    if (connected) {
      // The send limit applies while fewer than requestBytes have gone out, and the receive limit
      // applies after that. For example, a 100-byte body with 40 bytes uploaded is still in the
      // send phase and uses sendTimeoutMs.
      const unsigned limit = up < phases.requestBytes ? phases.sendTimeoutMs : phases.receiveTimeoutMs;
      if (now - lastActivity > static_cast<std::int64_t>(limit)) {
        timedOut = true;
        return CURLE_OPERATION_TIMEDOUT;
      }
    }
    // Waits at most 20 ms for socket activity, which bounds how late a stall is noticed.
    curl_multi_poll(h.multi, nullptr, 0, 20, nullptr);
  }
  int queued = 0;
  // The finished transfer's result comes from the multi handle's messages. Without a DONE message
  // the transfer counts as failed to start.
  while (CURLMsg* message = curl_multi_info_read(h.multi, &queued)) {
    if (message->msg == CURLMSG_DONE) {
      if (message->data.result == CURLE_OPERATION_TIMEDOUT) timedOut = true;
      return message->data.result;
    }
  }
  return CURLE_FAILED_INIT;
}

void CommonOptions(CURL* easy, const std::string& url, const std::string& userAgent, unsigned connectTimeoutMs) {
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Only http and https are allowed, both for the first URL and for any of the up to ten redirects
  // followed.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeoutMs));
  if (!userAgent.empty()) curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent.c_str());
}

struct ReplySink {
  std::string* reply;
  std::size_t limit;
};

size_t AppendReply(char* data, size_t size, size_t count, void* context) {
  auto* sink = static_cast<ReplySink*>(context);
  const std::size_t n = size * count;
  // Returning fewer bytes than offered makes libcurl abort the transfer with a write error, which
  // Exchange reports as kHttpFailed.
  if (sink->reply->size() + n > sink->limit) return 0;  // fails the transfer
  sink->reply->append(data, n);
  return n;
}

}  // namespace

CurlHttpTransport::CurlHttpTransport(HttpSettings settings, ClientLog& log)
    : settings_(std::move(settings)), log_(log) {
  GlobalInit();
}

int CurlHttpTransport::Request(std::string_view verb, const std::string& url, std::optional<std::string_view> body,
                               std::string& reply) {
  return Exchange(verb, url, body, std::nullopt, reply);
}

int CurlHttpTransport::RequestWithCookie(std::string_view verb, const std::string& url, std::string_view cookie,
                                         std::string& reply) {
  return Exchange(verb, url, std::nullopt, cookie, reply);
}

int CurlHttpTransport::Exchange(std::string_view verb, const std::string& url, std::optional<std::string_view> body,
                                std::optional<std::string_view> cookie, std::string& reply) {
  reply.clear();
  // A non-http URL, or a cookie that IsSafeHeaderValue rejects, fails before any handle is made.
  if (!IsHttpUrl(url) || (cookie && !IsSafeHeaderValue(*cookie))) return kHttpFailed;
  Handles h;
  if (!h.easy || !h.multi) return kHttpFailed;

  CommonOptions(h.easy, url, settings_.userAgent, settings_.connectTimeoutMs);
  SList headers;
  headers.Add("Accept: *,*/*");
  headers.Add("Accept-Language: zh-cn");
  headers.Add("Content-Type: application/x-www-form-urlencoded;");
  headers.Add("Expect:");  // send the body at once, as WinInet does
  headers.Add("Connection: close");
  if (cookie) headers.Add("Cookie: JSESSIONID=" + std::string(*cookie));
  curl_easy_setopt(h.easy, CURLOPT_HTTPHEADER, headers.list);

  const std::string verbText(verb);
  const std::string_view bodyText = body.value_or(std::string_view());
  // GET and HEAD without a body use their own libcurl modes. Any other verb, or GET or HEAD with a
  // body, is sent as POST data, with the verb text set through CUSTOMREQUEST unless it is POST.
  if (verbText == "GET" && !body) {
    curl_easy_setopt(h.easy, CURLOPT_HTTPGET, 1L);
  } else if (verbText == "HEAD" && !body) {
    curl_easy_setopt(h.easy, CURLOPT_NOBODY, 1L);
  } else {
    // The size is set explicitly, so the body need not be zero-terminated. libcurl reads the body
    // from bodyText's bytes, which stay alive until Run returns.
    curl_easy_setopt(h.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(bodyText.size()));
    curl_easy_setopt(h.easy, CURLOPT_POSTFIELDS, bodyText.data());
    if (verbText != "POST") curl_easy_setopt(h.easy, CURLOPT_CUSTOMREQUEST, verbText.c_str());
  }

  std::string received;
  ReplySink sink{&received, settings_.maxReplyBytes};
  curl_easy_setopt(h.easy, CURLOPT_BUFFERSIZE, static_cast<long>(kReplyChunkBytes));
  curl_easy_setopt(h.easy, CURLOPT_WRITEFUNCTION, &AppendReply);
  curl_easy_setopt(h.easy, CURLOPT_WRITEDATA, &sink);

  bool timedOut = false;
  const CURLcode code = Run(h, {settings_.sendTimeoutMs, settings_.receiveTimeoutMs,
                                static_cast<curl_off_t>(bodyText.size())}, timedOut);
  if (code != CURLE_OK) {
    char line[32];
    std::snprintf(line, sizeof line, "Error:%u\n", static_cast<unsigned>(code));
    log_.Write(line);
    if (timedOut) return kHttpTimedOut;
    // Only a failure to resolve or connect means nothing reached the server. Any later failure may
    // follow a sent request and stays kHttpFailed.
    const bool notSent =
        code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_RESOLVE_PROXY;
    return notSent ? kHttpNotSent : kHttpFailed;
  }
  // reply stays empty on every failure, since it was cleared at entry and received is moved into
  // it only here.
  reply = std::move(received);
  return kHttpOk;
}

std::unique_ptr<HttpTransport> CreateHttpTransport(const HttpSettings& settings, ClientLog& log) {
  return std::make_unique<CurlHttpTransport>(settings, log);
}

namespace {

struct DownloadSink {
  CURL* easy;
  std::filesystem::path path;
  std::ofstream file;
  bool refused = false;
};

// The file is created only once the status is known to be 200.
size_t WriteDownload(char* data, size_t size, size_t count, void* context) {
  auto* sink = static_cast<DownloadSink*>(context);
  if (!sink->file.is_open()) {
    long status = 0;
    curl_easy_getinfo(sink->easy, CURLINFO_RESPONSE_CODE, &status);
    // A status other than 200 aborts the transfer at the first body chunk, before any file is
    // created.
    if (status != 200) {
      sink->refused = true;
      return 0;
    }
    sink->file.open(sink->path, std::ios::binary | std::ios::trunc);
    if (!sink->file) return 0;
  }
  const std::size_t n = size * count;
  sink->file.write(data, static_cast<std::streamsize>(n));
  return sink->file ? n : 0;
}

}  // namespace

bool DownloadFile(const std::string& url, const std::filesystem::path& localPath, const HttpSettings& settings) {
  if (!IsHttpUrl(url)) return false;
  GlobalInit();
  Handles h;
  if (!h.easy || !h.multi) return false;
  CommonOptions(h.easy, url, std::string(), settings.downloadConnectTimeoutMs);
  curl_easy_setopt(h.easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(h.easy, CURLOPT_BUFFERSIZE, static_cast<long>(kDownloadChunkBytes));

  // The target itself is touched only by the final rename; every write goes to this ".part" path.
  DownloadSink sink{h.easy, localPath, {}, false};
  sink.path += ".part";
  curl_easy_setopt(h.easy, CURLOPT_WRITEFUNCTION, &WriteDownload);
  curl_easy_setopt(h.easy, CURLOPT_WRITEDATA, &sink);

  bool timedOut = false;
  // Both phase limits are the download receive time-out and requestBytes is 0, so a stall of that
  // length at any point after connecting ends the download.
  const CURLcode code = Run(h, {settings.downloadReceiveTimeoutMs, settings.downloadReceiveTimeoutMs, 0}, timedOut);
  long status = 0;
  curl_easy_getinfo(h.easy, CURLINFO_RESPONSE_CODE, &status);
  bool ok = code == CURLE_OK && status == 200;
  // A 200 reply with an empty body never calls WriteDownload, so the file is created here to give
  // an empty result.
  if (ok && !sink.file.is_open()) sink.file.open(sink.path, std::ios::binary | std::ios::trunc);  // empty body
  const bool opened = sink.file.is_open();
  sink.file.close();
  ok = ok && opened && !sink.file.fail();
  std::error_code error;
  if (ok) {
    std::filesystem::rename(sink.path, localPath, error);
    ok = !error;
  }
  // The partial file is removed only if it was opened, which also covers a failed rename.
  if (!ok && opened) std::filesystem::remove(sink.path, error);
  return ok;
}

}  // namespace ygz
