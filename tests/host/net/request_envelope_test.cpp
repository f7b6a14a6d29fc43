/*
 * Checks the request envelope without a network. EncodeRequest turns a request into styled JSON
 * text, encrypts it with the product cipher and wraps the hex in a reqJSON form body; the
 * service-side helpers ParseEnvelopeBody, ParseEnvelope and DecodeRequestData read it back.
 * Further tests pin the uid rule, the whole-block hex length, the request text limit, hex
 * decryption of replies, the hex codec and the JSON text helpers.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "net/des_cipher.h"
#include "net/hex.h"
#include "net/json_text.h"
#include "net/request_envelope.h"

namespace {

// A function-local static builds the cipher once on first use, and every test shares it.
const ygz::DesCipher& ProductCipher() {
  static const ygz::DesCipher cipher = *ygz::DesCipher::FromKey(ygz::kProductKey);
  return cipher;
}

Json::Value Request(const char* reqType) {
  Json::Value request(Json::objectValue);
  request["reqType"] = reqType;
  return request;
}

// Fixtures checked by hand: the ciphertext comes from OpenSSL's DES-ECB over
// the zero-filled styled text under the key "KPD@RWMZ".
TEST(RequestEnvelope, BodyMatchesHandCheckedFixtures) {
  // reqType "3" travels with uid 0 even though the user id is 123; reqType "4" below carries the
  // 123.
  const auto feed = ygz::EncodeRequest(Request("3"), 123, ProductCipher());
  ASSERT_EQ(feed.status, ygz::EncodeStatus::kOk);
  // text is the styled writer's output: three-space indent, " : " between key and value, and a
  // trailing newline.
  EXPECT_EQ(feed.text, "{\n   \"reqType\" : \"3\"\n}\n");
  EXPECT_EQ(feed.body,
            "reqJSON={\n   \"data\" : \"A3B0A9582FC0D10A13B384CA414E36FA48E91E10075DA5BB\",\n"
            "   \"uid\" : 0\n}\n");

  const auto publish = ygz::EncodeRequest(Request("4"), 123, ProductCipher());
  EXPECT_EQ(publish.body,
            "reqJSON={\n   \"data\" : \"A3B0A9582FC0D10A13B384CA414E36FADEE8AB0AB0DE86C8\",\n"
            "   \"uid\" : 123\n}\n");
}

// The envelope is written without the styled writer; its text is the
// writer's all the same, at the ends of the uid's range and for data of any
// length (and the writer itself for data that is not hex).
TEST(RequestEnvelope, EnvelopeTextIsTheStyledWritersText) {
  const std::string longHex(29984, 'A');
  const ygz::RequestEnvelope cases[] = {
      {0, ""}, {123, "A3B0"}, {-1, "ff00"}, {INT32_MIN, longHex}, {INT32_MAX, "0123456789abcdefABCDEF"},
      {7, "not hex \"quoted\" 郑州"},
  };
  for (const ygz::RequestEnvelope& envelope : cases) {
    Json::Value outer(Json::objectValue);
    outer["uid"] = envelope.uid;
    outer["data"] = envelope.data;
    // The reference builds the same object through Json::Value and the styled writer, so any
    // difference in escaping or number text shows up.
    EXPECT_EQ(ygz::WriteEnvelope(envelope), ygz::WriteStyledJson(outer)) << envelope.uid;
  }
}

// Only reqTypes "4", "8" and "13" carry the user id. The id keeps its low 32 bits as a signed
// value: 0x100000005 gives 5 and 0xFFFFFFFF gives -1.
TEST(RequestEnvelope, UidTravelsOnlyForPublishReportAndOwnListing) {
  struct Case {
    Json::Value request;
    std::int64_t userId;
    std::int32_t uid;
  } cases[] = {
      {Request("4"), 77, 77},
      {Request("8"), 77, 77},
      {Request("13"), 77, 77},
      {Request("3"), 77, 0},
      {Request("2"), 77, 0},
      {Request("40"), 77, 0},
      {Json::Value(Json::objectValue), 77, 0},  // no reqType
      {Json::Value(), 77, 0},                    // not even an object
      {Request("13"), 0x100000005LL, 5},         // truncated to 32 bits
      {Request("4"), 0xFFFFFFFFLL, -1},
  };
  // A numeric reqType is not read as "4": the encoded reqType is empty and the uid stays 0.
  Json::Value numeric(Json::objectValue);
  numeric["reqType"] = 4;
  const auto encoded = ygz::EncodeRequest(numeric, 77, ProductCipher());
  EXPECT_EQ(encoded.reqType, "");
  EXPECT_EQ(ygz::ParseEnvelopeBody(encoded.body)->uid, 0);
  for (const auto& c : cases) {
    const auto e = ygz::EncodeRequest(c.request, c.userId, ProductCipher());
    ASSERT_EQ(e.status, ygz::EncodeStatus::kOk);
    EXPECT_EQ(ygz::ParseEnvelopeBody(e.body)->uid, c.uid) << e.text;
  }
}

TEST(RequestEnvelope, HexLengthIsTheTextRoundedUpToWholeBlocks) {
  Json::Value sixteen(Json::objectValue);
  sixteen["a"] = "";  // styled: 16 bytes
  Json::Value seventeen(Json::objectValue);
  seventeen["a"] = "b";
  // 16 bytes fill two 8-byte blocks, 32 hex digits; 17 bytes need a third block, 48 digits, so no
  // extra block is added when the text ends on a block boundary.
  const auto a = ygz::EncodeRequest(sixteen, 0, ProductCipher());
  const auto b = ygz::EncodeRequest(seventeen, 0, ProductCipher());
  ASSERT_EQ(a.text.size(), 16u);
  ASSERT_EQ(b.text.size(), 17u);
  EXPECT_EQ(ygz::ParseEnvelopeBody(a.body)->data.size(), 32u);
  EXPECT_EQ(ygz::ParseEnvelopeBody(b.body)->data.size(), 48u);
}

TEST(RequestEnvelope, RequestTextOverTheLimitIsRefusedBeforeEncryption) {
  Json::Value request(Json::objectValue);
  // The wrapper around "a" adds 16 bytes, so limit − 16 payload bytes give text of exactly the
  // limit, and the limit is inclusive.
  request["a"] = std::string(ygz::kMaxRequestTextBytes - 16, 'x');
  const auto atLimit = ygz::EncodeRequest(request, 0, ProductCipher());
  ASSERT_EQ(atLimit.text.size(), ygz::kMaxRequestTextBytes);
  ASSERT_EQ(atLimit.status, ygz::EncodeStatus::kOk);
  // Even at the limit the hex stays under 30000 digits.
  EXPECT_LT(ygz::ParseEnvelopeBody(atLimit.body)->data.size(), 30000u);

  // One more byte gives kTooLong and an empty body.
  request["a"] = std::string(ygz::kMaxRequestTextBytes - 15, 'x');
  const auto over = ygz::EncodeRequest(request, 0, ProductCipher());
  EXPECT_EQ(over.status, ygz::EncodeStatus::kTooLong);
  EXPECT_TRUE(over.body.empty());

  // The limit counts UTF-8 bytes, not characters.
  request["a"] = std::string(ygz::kMaxRequestTextBytes - 18, 'x') + "郑";
  // limit − 18 'x' plus the 3-byte 郑 makes limit − 15 payload bytes, one over the limit.
  EXPECT_EQ(ygz::EncodeRequest(request, 0, ProductCipher()).status, ygz::EncodeStatus::kTooLong);
}

TEST(RequestEnvelope, ServiceSideDecodesWhatTheClientEncodes) {
  Json::Value request = Request("4");
  // Quotes, a backslash and a character outside the BMP exercise escaping on both sides.
  request["content"] = "郑州→洛阳 有货求车 \"急\" \\ 😀";
  request["userName"] = "张三";
  const auto encoded = ygz::EncodeRequest(request, 9, ProductCipher());
  // Text other than ASCII travels as UTF-8, not as \u escapes.
  EXPECT_NE(encoded.text.find("郑州→洛阳"), std::string::npos);
  const auto envelope = ygz::ParseEnvelopeBody(encoded.body);
  ASSERT_TRUE(envelope);
  EXPECT_EQ(envelope->uid, 9);
  const auto decoded = ygz::DecodeRequestData(envelope->data, ProductCipher());
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, request);

  // A different key must make decoding fail, not yield other JSON.
  const auto other = *ygz::DesCipher::FromKey("12345678");
  EXPECT_FALSE(ygz::DecodeRequestData(envelope->data, other));
}

TEST(RequestEnvelope, MalformedEnvelopesAreRejected) {
  // Each body fails in a different way: empty, missing or unterminated JSON, an array, non-string
  // data, the wrong field name, or a bare string.
  for (const char* text : {"", "reqJSON=", "reqJSON={", "reqJSON=[1]", "reqJSON={\"data\":5,\"uid\":1}",
                           "data={\"data\":\"00\",\"uid\":1}", "reqJSON=\"x\""}) {
    EXPECT_FALSE(ygz::ParseEnvelopeBody(text)) << text;
  }
  // ParseEnvelope takes the JSON without the reqJSON= prefix; a missing or non-numeric uid reads
  // as 0 rather than failing.
  const auto noUid = ygz::ParseEnvelope("{\"data\":\"AB\"}");
  ASSERT_TRUE(noUid);
  EXPECT_EQ(noUid->uid, 0);
  EXPECT_EQ(ygz::ParseEnvelope("{\"data\":\"AB\",\"uid\":\"7\"}")->uid, 0);
}

TEST(DecryptHex, ReadsPairsIgnoresAnOddLastDigitAndStopsAtZero) {
  const std::string hex = "131A1743964CBD9DA3E57428A0D58803428BAD65A1E27B78";  // {"loginState":"1"}
  EXPECT_EQ(ygz::DecryptHex(hex, ProductCipher()), "{\"loginState\":\"1\"}");

  std::string lower = hex;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(ygz::DecryptHex(lower, ProductCipher()), "{\"loginState\":\"1\"}");

  // 33 digits: 16 bytes decrypted, the last digit ignored.
  const std::string sixteen = ygz::EncryptToHex("0123456789abcdef", ProductCipher());
  ASSERT_EQ(sixteen.size(), 32u);
  EXPECT_EQ(ygz::DecryptHex(sixteen + "7", ProductCipher()), "0123456789abcdef");

  // A partial last block is completed with zeros before decryption.
  EXPECT_EQ(ygz::DecryptHex(hex.substr(0, 36), ProductCipher())->substr(0, 16), "{\"loginState\":\"1");

  // A non-hex digit or a space fails the whole decode; empty input gives an empty string.
  EXPECT_FALSE(ygz::DecryptHex("0G", ProductCipher()));
  EXPECT_FALSE(ygz::DecryptHex("12 4", ProductCipher()));
  EXPECT_EQ(ygz::DecryptHex("", ProductCipher()), "");
}

TEST(Hex, EncodesUppercaseAndDecodesEitherCase) {
  EXPECT_EQ(ygz::HexEncode(std::string("\x00\x7f\x80\xff", 4)), "007F80FF");
  EXPECT_EQ(ygz::HexDecode("007f80FF"), std::string("\x00\x7f\x80\xff", 4));
  // An odd last digit is dropped, so "ABC" gives one byte; a sign character fails.
  EXPECT_EQ(ygz::HexDecode("ABC"), std::string("\xAB"));
  EXPECT_FALSE(ygz::HexDecode("-1"));
}

TEST(JsonText, StyledFormKeepsUtf8AndEscapesWhatJsonMust) {
  Json::Value v(Json::objectValue);
  v["t"] = std::string("郑\x01\"\\u4e2d😀", 15);
  EXPECT_EQ(ygz::WriteStyledJson(v), "{\n   \"t\" : \"郑\\u0001\\\"\\\\u4e2d😀\"\n}\n");
  Json::Value back;
  ASSERT_TRUE(ygz::ParseJson(ygz::WriteStyledJson(v), back));
  EXPECT_EQ(back, v);
}

TEST(JsonText, MalformedTextNeverThrows) {
  Json::Value v;
  for (std::string text : {std::string("{\"a\":"), std::string("not json"), std::string(""),
                           std::string(100000, '['), std::string("\x00\xff{", 3)}) {
    // Truncated, non-JSON, empty, 100000-deep and binary text each return false and leave v null.
    EXPECT_FALSE(ygz::ParseJson(text, v)) << text.substr(0, 20);
    EXPECT_TRUE(v.isNull());
  }
  // Text after the value in comment form is accepted.
  EXPECT_TRUE(ygz::ParseJson("{\"a\":1} // note", v));
  EXPECT_EQ(v["a"].asInt(), 1);
}

}  // namespace
