/*
 * Checks Base64Encode and Base64Decode against known vectors and on all 256 byte values, and
 * checks that Decode returns no value for malformed text.
 */
#include <gtest/gtest.h>

#include "base/base64.h"

namespace {

TEST(Base64, KnownVectorsBothWays) {
  // RFC 4648 test vectors.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(ygz::Base64Encode(plain), encoded);
    EXPECT_EQ(ygz::Base64Decode(encoded), plain);
  }
}

TEST(Base64, BinaryBytesRoundTrip) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  EXPECT_EQ(ygz::Base64Decode(ygz::Base64Encode(bytes)), bytes);
}

TEST(Base64, RejectsWhatIsNotBase64) {
  // Covers a character outside the alphabet, lengths that are not a multiple of four, padding
  // before the end and too much padding.
  for (const char* bad : {"Zm9v!", "Zg=", "Z", "Zg==Zg==", "Zm9v===="}) {
    EXPECT_FALSE(ygz::Base64Decode(bad).has_value()) << bad;
  }
}

}  // namespace
