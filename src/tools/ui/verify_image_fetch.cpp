/*
 * Downloads a verification picture with WinINet into memory and returns it with the first
 * Set-Cookie value and a step code. Each handle is wrapped in Internet, so every early return
 * closes the request, connection and session in reverse order of opening. code stays 5 unless a
 * step sets another value.
 */
#include "tools/ui/verify_image_fetch.h"

#include <windows.h>
#include <wininet.h>

#include <vector>

#include "base/http_url.h"
#include "platform/http_transport.h"
#include "platform/wide_text.h"
#include "tools/express_request.h"

namespace ygz::ui {

namespace {

constexpr DWORD kConnectTimeoutMs = 30000;
constexpr DWORD kConnectRetries = 6;
constexpr DWORD kReceiveTimeoutMs = 30000;
// The download stops with code 5 once the picture would pass 1 MiB, 1,048,576 bytes.
constexpr std::size_t kMaxPictureBytes = 1 << 20;

struct Internet {
  HINTERNET h = nullptr;
  ~Internet() {
    if (h) InternetCloseHandle(h);
  }
};

void SetOption(HINTERNET handle, DWORD option, DWORD value) { InternetSetOptionW(handle, option, &value, sizeof value); }

}  // namespace

VerifyImage FetchVerifyImage(const std::string& url) {
  VerifyImage image;
  if (!IsHttpUrl(url)) return image;
  const std::wstring wide = Widen(url);
  URL_COMPONENTSW parts{};
  parts.dwStructSize = sizeof parts;
  // Non-zero lengths with null pointers make InternetCrackUrlW return pointers into wide itself,
  // so host and object are copied out while wide is alive.
  parts.dwHostNameLength = 1;
  parts.dwUrlPathLength = 1;
  parts.dwExtraInfoLength = 1;
  if (!InternetCrackUrlW(wide.c_str(), 0, 0, &parts) || !parts.lpszHostName) return image;
  const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
  // A URL without a path asks for "/"; the query part is appended to the path.
  std::wstring object = parts.lpszUrlPath ? std::wstring(parts.lpszUrlPath, parts.dwUrlPathLength) : L"/";
  if (parts.lpszExtraInfo) object.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  const bool secure = parts.nScheme == INTERNET_SCHEME_HTTPS;

  Internet session{InternetOpenW(Widen(kUserAgent).c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0)};
  if (!session.h) return image;
  Internet connection{InternetConnectW(session.h, host.c_str(), parts.nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP,
                                       secure ? INTERNET_FLAG_SECURE : 0, 1)};
  if (!connection.h) return image;
  // Time-outs and retries are set on both the session and the connection, before the request
  // handle is opened.
  for (HINTERNET handle : {session.h, connection.h}) {
    SetOption(handle, INTERNET_OPTION_CONNECT_TIMEOUT, kConnectTimeoutMs);
    SetOption(handle, INTERNET_OPTION_CONNECT_RETRIES, kConnectRetries);
    SetOption(handle, INTERNET_OPTION_RECEIVE_TIMEOUT, kReceiveTimeoutMs);
  }
  // INTERNET_FLAG_NO_COOKIES keeps WinINet from storing or sending cookies, so the Set-Cookie
  // header reaches this code instead of the cookie store.
  DWORD flags = INTERNET_FLAG_KEEP_CONNECTION | INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                INTERNET_FLAG_NO_COOKIES;
  if (secure) flags |= INTERNET_FLAG_SECURE;
  Internet request{HttpOpenRequestW(connection.h, L"GET", object.c_str(), nullptr, nullptr, nullptr, flags, 1)};
  if (!request.h) return image;
  if (!HttpSendRequestW(request.h, nullptr, 0, nullptr, 0)) {
    image.code = 1;
    return image;
  }
  DWORD status = 0;
  DWORD size = sizeof status;
  if (!HttpQueryInfoW(request.h, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr)) return image;
  if (status != 200) {
    image.code = 4;
    return image;
  }
  wchar_t header[1024] = L"";
  // headerSize is in bytes, not characters; index 0 asks for the first Set-Cookie header only.
  DWORD headerSize = sizeof header;
  DWORD index = 0;
  if (HttpQueryInfoW(request.h, HTTP_QUERY_SET_COOKIE, header, &headerSize, &index) && header[0] != L'\0') {
    const std::optional<std::string> value = CookieValueOf(Narrow(header));
    // A cookie that cannot be parsed or fails IsSafeHeaderValue ends the fetch with code 2 and no
    // picture.
    if (!value || !IsSafeHeaderValue(*value)) {
      image.code = 2;
      return image;
    }
    image.cookie = *value;
  }
  std::vector<char> chunk(kDownloadChunkBytes);
  for (;;) {
    DWORD read = 0;
    if (!InternetReadFile(request.h, chunk.data(), static_cast<DWORD>(chunk.size()), &read)) return image;
    // A read of zero bytes marks the end of the body.
    if (read == 0) break;
    if (image.picture.size() + read > kMaxPictureBytes) return image;
    image.picture.append(chunk.data(), read);
  }
  image.code = 0;
  return image;
}

}  // namespace ygz::ui
