#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/http_transport.h"

namespace ygz::ui {

// The Windows transport on WinInet: one internet session per object with the
// product's time-outs, a connection and request per exchange, error 12002
// reported as a time-out. Certificates of https hosts are checked in full.
class WinInetHttpTransport final : public HttpTransport {
 public:
  WinInetHttpTransport(const HttpSettings& settings, ClientLog& log);
  ~WinInetHttpTransport() override;

  int Request(std::string_view verb, const std::string& url, std::optional<std::string_view> body,
              std::string& reply) override;
  int RequestWithCookie(std::string_view verb, const std::string& url, std::string_view cookie,
                        std::string& reply) override;
  void Close() override;

 private:
  int Exchange(std::string_view verb, const std::string& url, std::optional<std::string_view> body,
               std::optional<std::string_view> cookie, std::string& reply);

  HttpSettings settings_;
  ClientLog& log_;
  void* session_ = nullptr;     // HINTERNET
  void* connection_ = nullptr;  // HINTERNET of the current exchange
  void* request_ = nullptr;     // HINTERNET of the current exchange
};

}  // namespace ygz::ui
