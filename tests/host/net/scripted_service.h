#pragma once

// A stand-in for the service on 127.0.0.1 for tests that need replies the
// real stand-in never sends: it decodes each envelope as the service would
// and answers with what the test's script returns.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "loopback_server.h"
#include "net/des_cipher.h"
#include "net/operations.h"
#include "net/request_envelope.h"

namespace ygz::test {

inline const ygz::DesCipher& ProductCipher() {
  static const ygz::DesCipher cipher = *ygz::DesCipher::FromKey(ygz::kProductKey);
  return cipher;
}

struct Arrival {
  std::int32_t uid;
  Json::Value request;
};

class ScriptedService {
 public:
  using Script = std::function<std::string(const Json::Value& request)>;
  explicit ScriptedService(Script script)
      : script_(std::move(script)),
        server_([this](const httplib::Request& request, httplib::Response& response) {
          const auto envelope = ygz::ParseEnvelopeBody(request.body);
          Json::Value inner;
          if (envelope) inner = ygz::DecodeRequestData(envelope->data, ProductCipher()).value_or(Json::Value());
          {
            std::lock_guard lock(mutex_);
            received_.push_back(Arrival{envelope ? envelope->uid : -999, inner});
          }
          response.set_content(script_(inner), "text/html");
        }) {}

  std::string Url() const { return server_.Url(std::string(ygz::kServicePath)); }
  std::vector<Arrival> Received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }
  int CountOf(const char* reqType) const {
    int n = 0;
    for (const auto& r : Received()) n += r.request["reqType"] == reqType;
    return n;
  }

 private:
  Script script_;
  mutable std::mutex mutex_;
  std::vector<Arrival> received_;
  ygz::test::LoopbackHttpServer server_;
};

}  // namespace ygz::test
