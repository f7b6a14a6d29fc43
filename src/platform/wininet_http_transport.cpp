/*
 * Implements the HTTP transport and file download on WinInet. The transport keeps one session
 * handle for its lifetime, opened with the configured user agent and time-outs. For each exchange
 * it opens a fresh connection and request handle and closes both before and after. The reply is
 * read in kReplyChunkBytes chunks up to maxReplyBytes. The first error ends the exchange; it is
 * logged and mapped to a time-out, not-sent or general failure code. DownloadFile builds its own
 * session, accepts only status 200 and writes through a ".part" file.
 */
#include "platform/wininet_http_transport.h"

#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/client_log.h"
#include "base/http_url.h"
#include "platform/wide_text.h"

namespace ygz::ui {
namespace {

// Each value is copied into a DWORD because InternetSetOptionW takes a pointer to it. An option
// that fails to apply is ignored.
void SetTimeouts(HINTERNET session, std::initializer_list<std::pair<DWORD, unsigned>> options) {
  for (const auto& [option, value] : options) {
    DWORD v = value;
    InternetSetOptionW(session, option, &v, sizeof v);
  }
}

struct Target {
  std::wstring host;
  std::wstring object;
  INTERNET_PORT port = 0;
  bool secure = false;
};

bool CrackUrl(const std::string& url, Target& target) {
  const std::wstring wide = Widen(url);
  URL_COMPONENTSW parts{};
  parts.dwStructSize = sizeof parts;
  // Non-zero lengths with null pointers make InternetCrackUrlW point into wide instead of copying,
  // so the parts are copied out while wide is alive.
  parts.dwHostNameLength = 1;
  parts.dwUrlPathLength = 1;
  parts.dwExtraInfoLength = 1;
  if (!InternetCrackUrlW(wide.c_str(), 0, 0, &parts)) return false;
  if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) return false;
  target.host.assign(parts.lpszHostName, parts.dwHostNameLength);
  if (parts.lpszUrlPath) target.object.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
  if (parts.lpszExtraInfo) target.object.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  if (target.object.empty()) target.object = L"/";
  target.port = parts.nPort;
  target.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
  return !target.host.empty();
}

struct Handle {
  HINTERNET h = nullptr;
  ~Handle() {
    if (h) InternetCloseHandle(h);
  }
};

void ApplySessionSettings(HINTERNET handle, const HttpSettings& settings) {
  SetTimeouts(handle, {{INTERNET_OPTION_CONNECT_TIMEOUT, settings.connectTimeoutMs},
                       {INTERNET_OPTION_CONNECT_RETRIES, settings.connectRetries},
                       {INTERNET_OPTION_SEND_TIMEOUT, settings.sendTimeoutMs},
                       {INTERNET_OPTION_RECEIVE_TIMEOUT, settings.receiveTimeoutMs},
                       {INTERNET_OPTION_DATA_SEND_TIMEOUT, settings.dataSendTimeoutMs},
                       {INTERNET_OPTION_DATA_RECEIVE_TIMEOUT, settings.dataReceiveTimeoutMs}});
}

// Windows reports an expired time-out as 12002. Wine's sockets report it as
// an aborted connection (12030) instead; such an abort that came only after
// the time-out had passed is the time-out too.
bool IsTimeout(DWORD error, ULONGLONG elapsedMs, const HttpSettings& settings) {
  if (error == ERROR_INTERNET_TIMEOUT) return true;
  const ULONGLONG shortest = std::min(settings.sendTimeoutMs, settings.receiveTimeoutMs);
  // With the default send time-out of 1000 ms and receive time-out of 7000 ms, an aborted
  // connection counts as a time-out once at least 950 ms have elapsed.
  return error == ERROR_INTERNET_CONNECTION_ABORTED && elapsedMs + 50 >= shortest;
}

}  // namespace

WinInetHttpTransport::WinInetHttpTransport(const HttpSettings& settings, ClientLog& log)
    : settings_(settings), log_(log) {
  // A failed InternetOpenW leaves session_ null, and every later Exchange then returns
  // kHttpFailed.
  HINTERNET session =
      InternetOpenW(Widen(settings.userAgent).c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  if (session) ApplySessionSettings(session, settings_);
  session_ = session;
}

WinInetHttpTransport::~WinInetHttpTransport() {
  Close();
  // Close runs first, so the request and connection handles are released before the session they
  // came from.
  if (session_) InternetCloseHandle(static_cast<HINTERNET>(session_));
}

void WinInetHttpTransport::Close() {
  if (request_) InternetCloseHandle(static_cast<HINTERNET>(request_));
  if (connection_) InternetCloseHandle(static_cast<HINTERNET>(connection_));
  // Both handles are reset to null, so a second Close or the destructor closes nothing twice.
  request_ = nullptr;
  connection_ = nullptr;
}

int WinInetHttpTransport::Request(std::string_view verb, const std::string& url,
                                  std::optional<std::string_view> body, std::string& reply) {
  return Exchange(verb, url, body, std::nullopt, reply);
}

int WinInetHttpTransport::RequestWithCookie(std::string_view verb, const std::string& url, std::string_view cookie,
                                            std::string& reply) {
  return Exchange(verb, url, std::nullopt, cookie, reply);
}

int WinInetHttpTransport::Exchange(std::string_view verb, const std::string& url,
                                   std::optional<std::string_view> body, std::optional<std::string_view> cookie,
                                   std::string& reply) {
  reply.clear();
  Target target;
  if (!IsHttpUrl(url) || !CrackUrl(url, target) || !session_) return kHttpFailed;
  if (cookie && !IsSafeHeaderValue(*cookie)) return kHttpFailed;
  // Drops whatever a previous exchange left open before a new connection is made.
  Close();

  std::string received;
  DWORD error = 0;
  // IsTimeout measures elapsed time from here, across connect, send and every read.
  const ULONGLONG started = GetTickCount64();
  connection_ = InternetConnectW(static_cast<HINTERNET>(session_), target.host.c_str(), target.port, nullptr,
                                 nullptr, INTERNET_SERVICE_HTTP, target.secure ? INTERNET_FLAG_SECURE : 0, 1);
  // No kept connection: WinInet resends a request by itself when a kept one
  // turns out closed, after the server may have carried it out.
  DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE;
  if (target.secure) flags |= INTERNET_FLAG_SECURE;
  if (connection_) {
    // Windows hands the session's time-outs down to its connections; Wine
    // takes them only from the connection itself.
    ApplySessionSettings(static_cast<HINTERNET>(connection_), settings_);
    request_ = HttpOpenRequestW(static_cast<HINTERNET>(connection_), Widen(verb).c_str(), target.object.c_str(),
                                nullptr, nullptr, nullptr, flags, 1);
  }
  if (request_) {
    HINTERNET request = static_cast<HINTERNET>(request_);
    for (const wchar_t* header :
         {L"Accept: *,*/*", L"Accept-Language: zh-cn", L"Content-Type: application/x-www-form-urlencoded;",
          L"Connection: close"}) {
      // ADD_IF_NEW keeps a header that is already present; the cookie line is added the same way.
      HttpAddRequestHeadersW(request, header, static_cast<DWORD>(-1), HTTP_ADDREQ_FLAG_ADD_IF_NEW);
    }
    if (cookie) {
      const std::wstring line = L"Cookie: JSESSIONID=" + Widen(*cookie);
      HttpAddRequestHeadersW(request, line.c_str(), static_cast<DWORD>(-1), HTTP_ADDREQ_FLAG_ADD_IF_NEW);
    }
    // Without a body, WinInet gets a null pointer and zero length, so cookie requests carry no
    // body.
    void* data = body ? const_cast<char*>(body->data()) : nullptr;
    const DWORD length = body ? static_cast<DWORD>(body->size()) : 0;
    if (HttpSendRequestW(request, nullptr, 0, data, length)) {
      std::vector<char> chunk(kReplyChunkBytes);
      for (;;) {
        DWORD read = 0;
        if (!InternetReadFile(request, chunk.data(), static_cast<DWORD>(chunk.size()), &read)) {
          error = GetLastError();
          break;
        }
        if (read == 0) break;
        if (received.size() + read > settings_.maxReplyBytes) {
          // An oversized reply is reported as ERROR_NOT_ENOUGH_MEMORY, which is neither a time-out
          // nor a connect failure. It therefore returns kHttpFailed with an empty reply.
          error = ERROR_NOT_ENOUGH_MEMORY;
          break;
        }
        received.append(chunk.data(), read);
      }
    } else {
      error = GetLastError();
    }
  } else {
    error = GetLastError();
  }
  // Handles are closed before the error is mapped, so no connection stays open between exchanges,
  // whatever the outcome.
  Close();
  if (error != 0) {
    char line[32];
    std::snprintf(line, sizeof line, "Error:%lu\n", static_cast<unsigned long>(error));
    log_.Write(line);
    if (IsTimeout(error, GetTickCount64() - started, settings_)) return kHttpTimedOut;
    // Only a failed connect or an unresolved name counts as nothing sent. Any other error may
    // follow a request the server received.
    const bool notSent = error == ERROR_INTERNET_CANNOT_CONNECT || error == ERROR_INTERNET_NAME_NOT_RESOLVED;
    return notSent ? kHttpNotSent : kHttpFailed;
  }
  reply = std::move(received);
  return kHttpOk;
}

}  // namespace ygz::ui

namespace ygz {

std::unique_ptr<HttpTransport> CreateHttpTransport(const HttpSettings& settings, ClientLog& log) {
  return std::make_unique<ui::WinInetHttpTransport>(settings, log);
}

bool DownloadFile(const std::string& url, const std::filesystem::path& localPath, const HttpSettings& settings) {
  ui::Target target;
  if (!IsHttpUrl(url) || !ui::CrackUrl(url, target)) return false;
  // The download has a session of its own, opened with a null agent string; Handle closes it when
  // the function returns.
  ui::Handle session{InternetOpenW(nullptr, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0)};
  if (!session.h) return false;
  ui::SetTimeouts(session.h, {{INTERNET_OPTION_CONNECT_TIMEOUT, settings.downloadConnectTimeoutMs},
                              {INTERNET_OPTION_CONNECT_RETRIES, settings.connectRetries},
                              {INTERNET_OPTION_RECEIVE_TIMEOUT, settings.downloadReceiveTimeoutMs},
                              {INTERNET_OPTION_DATA_RECEIVE_TIMEOUT, settings.downloadReceiveTimeoutMs}});
  ui::Handle connection{InternetConnectW(session.h, target.host.c_str(), target.port, nullptr, nullptr,
                                         INTERNET_SERVICE_HTTP, target.secure ? INTERNET_FLAG_SECURE : 0, 1)};
  if (!connection.h) return false;
  ui::SetTimeouts(connection.h, {{INTERNET_OPTION_CONNECT_TIMEOUT, settings.downloadConnectTimeoutMs},
                                 {INTERNET_OPTION_RECEIVE_TIMEOUT, settings.downloadReceiveTimeoutMs}});
  // Unlike Exchange, the flags include INTERNET_FLAG_EXISTING_CONNECT, and none of the fixed
  // headers are added.
  DWORD flags = INTERNET_FLAG_EXISTING_CONNECT | INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE;
  if (target.secure) flags |= INTERNET_FLAG_SECURE;
  ui::Handle request{HttpOpenRequestW(connection.h, L"GET", target.object.c_str(), nullptr, nullptr, nullptr, flags, 1)};
  if (!request.h || !HttpSendRequestW(request.h, nullptr, 0, nullptr, 0)) return false;
  DWORD status = 0;
  DWORD size = sizeof status;
  // A failed status query, or any status other than 200, ends the download before the temporary
  // file is created.
  if (!HttpQueryInfoW(request.h, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr) ||
      status != 200) {
    return false;
  }

  // The body goes to a file beside the target that replaces it only when
  // complete, so a failed download never destroys what was there.
  std::filesystem::path temporary = localPath;
  temporary += L".part";
  // CREATE_ALWAYS truncates any ".part" file left by an earlier attempt.
  HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::vector<char> chunk(kDownloadChunkBytes);
  bool ok = true;
  for (;;) {
    DWORD read = 0;
    if (!InternetReadFile(request.h, chunk.data(), static_cast<DWORD>(chunk.size()), &read)) {
      ok = false;
      break;
    }
    if (read == 0) break;
    DWORD written = 0;
    // A short write counts as a failure, just like a failed write.
    if (!WriteFile(file, chunk.data(), read, &written, nullptr) || written != read) {
      ok = false;
      break;
    }
  }
  // The file handle is closed in every case, even after a failed read, before the result decides
  // whether to move.
  ok = CloseHandle(file) && ok;
  ok = ok && MoveFileExW(temporary.c_str(), localPath.c_str(), MOVEFILE_REPLACE_EXISTING);
  // After a failed read, write or move, the temporary file is deleted and the old target remains.
  if (!ok) DeleteFileW(temporary.c_str());
  return ok;
}

}  // namespace ygz
