/*
 * Turns a JSON request into the posted form body and back. The request is written as styled JSON,
 * DES-ECB encrypted, hex-encoded and wrapped with a uid in an outer object behind "reqJSON=".
 * EncodeRequest runs that chain for the client, while ParseEnvelopeBody and DecodeRequestData undo
 * it on the service's side. Each decoding step returns nullopt where its input does not parse.
 */
#include "net/request_envelope.h"

#include "net/hex.h"
#include "net/json_text.h"
#include "net/operations.h"
#include "net/reply_reader.h"

namespace ygz {

std::string RequestType(const Json::Value& request) {
  return ReplyReader(request).String(member::kReqType);
}

std::string EncryptToHex(std::string_view plain, const DesCipher& cipher) {
  return HexEncode(cipher.EncryptEcb(plain));
}

std::optional<std::string> DecryptHex(std::string_view hex, const DesCipher& cipher) {
  const std::optional<std::string> bytes = HexDecode(hex);
  if (!bytes) return std::nullopt;
  std::string plain = cipher.DecryptEcb(*bytes);
  // Cutting at the first zero byte drops the zero fill of the last cipher block. A plaintext that
  // itself holds a zero byte loses everything after it.
  const std::size_t zero = plain.find('\0');
  if (zero != std::string::npos) plain.resize(zero);
  return plain;
}

std::string WriteEnvelope(const RequestEnvelope& envelope) {
  // The styled writer's text for {"data", "uid"} written straight: the data
  // is hex, which needs no escapes, and a second styled write of a large
  // request's 30 000 hex digits cost as much as the first write.
  if (envelope.data.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos) {
    Json::Value outer(Json::objectValue);
    outer["uid"] = envelope.uid;
    outer["data"] = envelope.data;
    return WriteStyledJson(outer);
  }
  const std::string uid = std::to_string(envelope.uid);
  std::string text;
  text.reserve(envelope.data.size() + uid.size() + 32);
  text += "{\n   \"data\" : \"";
  text += envelope.data;
  text += "\",\n   \"uid\" : ";
  text += uid;
  text += "\n}\n";
  return text;
}

std::string WriteEnvelopeBody(const RequestEnvelope& envelope) {
  return std::string(kEnvelopeField) + "=" + WriteEnvelope(envelope);
}

std::optional<RequestEnvelope> ParseEnvelope(std::string_view text) {
  Json::Value outer;
  if (!ParseJson(text, outer)) return std::nullopt;
  const ReplyReader read(outer);
  if (!read["data"].Value().isString()) return std::nullopt;
  RequestEnvelope envelope;
  envelope.uid = read.Int("uid");
  envelope.data = read.String("data");
  return envelope;
}

std::optional<RequestEnvelope> ParseEnvelopeBody(std::string_view body) {
  const std::string prefix = std::string(kEnvelopeField) + "=";
  // A body without the exact "reqJSON=" prefix at its start is refused; the field is not searched
  // for elsewhere.
  if (body.substr(0, prefix.size()) != prefix) return std::nullopt;
  return ParseEnvelope(body.substr(prefix.size()));
}

EncodedRequest EncodeRequest(const Json::Value& request, std::int64_t userId, const DesCipher& cipher) {
  EncodedRequest encoded;
  encoded.text = WriteStyledJson(request);
  encoded.reqType = RequestType(request);
  // An empty styled text leaves status kEmpty and body empty, so the caller has nothing to send.
  if (encoded.text.empty()) return encoded;
  if (encoded.text.size() > kMaxRequestTextBytes) {
    encoded.status = EncodeStatus::kTooLong;
    return encoded;
  }
  RequestEnvelope envelope;
  // Only reqTypes that CarriesUserId accepts send the id, narrowed to 32 bits; every other request
  // travels with uid 0.
  envelope.uid = CarriesUserId(encoded.reqType) ? static_cast<std::int32_t>(userId) : 0;
  envelope.data = EncryptToHex(encoded.text, cipher);
  encoded.body = WriteEnvelopeBody(envelope);
  encoded.status = EncodeStatus::kOk;
  return encoded;
}

std::optional<Json::Value> DecodeRequestData(std::string_view hexData, const DesCipher& cipher) {
  const std::optional<std::string> text = DecryptHex(hexData, cipher);
  Json::Value request;
  if (!text || !ParseJson(*text, request)) return std::nullopt;
  return request;
}

}  // namespace ygz
