// ygz-cli encode [--uid N] [--key K]: the HTTP body SendRequest would post
// for the inner request JSON on standard input.
#include <ostream>

#include "cli_support.h"
#include "net/json_text.h"
#include "net/request_envelope.h"

namespace ygz::cli {

int RunEncode(const std::vector<std::string>& args, CommandIo& io) {
  std::string error;
  const auto options = ParseOptions(args, {"uid", "key"}, error);
  if (!options) return Fail(io, "encode", error, kExitUsage);
  const auto cipher = KeyOption(*options, error);
  const auto uid = UidOption(*options, error);
  if (!cipher || !uid) return Fail(io, "encode", error, kExitUsage);

  Json::Value request;
  if (!ParseJson(ReadAll(io.in), request) || !request.isObject()) {
    return Fail(io, "encode", "standard input is not a JSON object");
  }
  const EncodedRequest encoded = EncodeRequest(request, *uid, *cipher);
  if (encoded.status == EncodeStatus::kTooLong) {
    return Fail(io, "encode", "the request text has " + std::to_string(encoded.text.size()) + " bytes, more than " +
                                  std::to_string(kMaxRequestTextBytes));
  }
  io.out << encoded.body;
  return 0;
}

}  // namespace ygz::cli
