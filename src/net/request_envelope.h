#pragma once

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/des_cipher.h"

namespace ygz {

// The service endpoint's path and the form field that carries the envelope.
inline constexpr std::string_view kServicePath = "/ifd/pcClientRequest.do";
inline constexpr std::string_view kEnvelopeField = "reqJSON";

// Limits of the protocol: the inner request text (UTF-8) may have at most
// 14992 bytes, so that its ciphertext written as hex stays under 30000
// characters; an encrypted reply must be shorter than 30000 characters.
inline constexpr std::size_t kMaxRequestTextBytes = 14992;
inline constexpr std::size_t kMaxEncryptedReplyChars = 29999;

// The "reqType" of a request as text; "" when missing or not a JSON string.
std::string RequestType(const Json::Value& request);

// DES-ECB (zero-filled last block), then uppercase hex.
std::string EncryptToHex(std::string_view plain, const DesCipher& cipher);

// Hex (see HexDecode: odd last digit ignored, either case), then DES-ECB,
// and the plaintext up to its first zero byte. nullopt on a non-hex digit.
std::optional<std::string> DecryptHex(std::string_view hex, const DesCipher& cipher);

// The outer object posted to the service: the encrypted inner request as hex
// and the user id (0 unless the reqType carries it).
struct RequestEnvelope {
  std::int32_t uid = 0;
  std::string data;
};

// The styled outer object ("uid" and "data").
std::string WriteEnvelope(const RequestEnvelope& envelope);
// The HTTP body: "reqJSON=" followed by the styled outer object, not
// URL-encoded (the text holds nothing a form decoder would change).
std::string WriteEnvelopeBody(const RequestEnvelope& envelope);

// Reads the outer object (the value of the form field). nullopt unless it is
// a JSON object whose "data" is a string; a missing or non-integer "uid"
// reads as 0.
std::optional<RequestEnvelope> ParseEnvelope(std::string_view text);
// Reads a whole body "reqJSON=..." as written by WriteEnvelopeBody.
std::optional<RequestEnvelope> ParseEnvelopeBody(std::string_view body);

enum class EncodeStatus { kOk, kEmpty, kTooLong };

struct EncodedRequest {
  EncodeStatus status = EncodeStatus::kEmpty;
  std::string reqType;  // as RequestType reads it
  std::string text;     // the styled inner request (UTF-8)
  std::string body;     // the HTTP body; empty unless status is kOk
};

// Everything the client does before posting: styled text, limit, cipher, hex,
// envelope with the uid rule (userId truncated to 32 bits where it travels).
EncodedRequest EncodeRequest(const Json::Value& request, std::int64_t userId, const DesCipher& cipher);

// The service's side: the inner request from an envelope's "data".
// nullopt when the hex or the decrypted JSON is malformed.
std::optional<Json::Value> DecodeRequestData(std::string_view hexData, const DesCipher& cipher);

}  // namespace ygz
