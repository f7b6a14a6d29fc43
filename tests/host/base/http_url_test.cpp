/*
 * Checks that IsHttpUrl accepts only the http and https schemes, in any letter case, and refuses
 * other schemes, bare hosts, empty text and a leading space.
 */
#include <gtest/gtest.h>

#include "base/http_url.h"

TEST(IsHttpUrl, AcceptsOnlyHttpAndHttpsInAnyCase) {
  const struct {
    const char* url;
    bool http;
  } cases[] = {
      {"http://127.0.0.1:18080/x", true}, {"HTTPS://example.com", true}, {"hTtP://a", true},
      {"file:///C:/Windows/notepad.exe", false}, {"javascript://alert(1)", false},
      {"ftp://example.com", false}, {"example.com", false}, {"", false}, {"://x", false},
      {"httpx://a", false}, {" http://a", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ygz::IsHttpUrl(c.url), c.http) << c.url;
}
