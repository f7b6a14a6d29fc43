#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/http_transport.h"

namespace ygz {

// The host build's transport on libcurl, with the same time-outs as the
// Windows transport (HttpSettings), so both builds fail alike: connecting is bounded by the connect time-out, the request by the send
// time-out and every wait for reply data by the receive time-out; the log
// line on failure carries libcurl's error code. Certificates of https hosts
// are verified.
class CurlHttpTransport final : public HttpTransport {
 public:
  CurlHttpTransport(HttpSettings settings, ClientLog& log);

  [[nodiscard]] int Request(std::string_view verb, const std::string& url, std::optional<std::string_view> body,
              std::string& reply) override;
  [[nodiscard]] int RequestWithCookie(std::string_view verb, const std::string& url, std::string_view cookie,
                        std::string& reply) override;
  // Every exchange releases its handles itself; nothing stays open.
  void Close() override {}

 private:
  int Exchange(std::string_view verb, const std::string& url, std::optional<std::string_view> body,
               std::optional<std::string_view> cookie, std::string& reply);

  HttpSettings settings_;
  ClientLog& log_;
};

}  // namespace ygz
