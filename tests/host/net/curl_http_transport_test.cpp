#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "base/client_log.h"
#include "loopback_server.h"
#include "platform/curl_http_transport.h"
#include "support/temp_dir.h"

namespace {

using ygz::test::LoopbackHttpServer;

// Short timeouts keep the refused and silent cases quick, and the timeout test below uses the 400
// ms receive limit as its lower bound.
ygz::HttpSettings ShortTimeouts() {
  ygz::HttpSettings settings;
  settings.connectTimeoutMs = 1000;
  settings.sendTimeoutMs = 300;
  settings.receiveTimeoutMs = 400;
  settings.downloadConnectTimeoutMs = 1000;
  settings.downloadReceiveTimeoutMs = 400;
  return settings;
}

// Collects every line the log writes into text. Lines are appended as given, so an expected text
// such as "Error:7\n" includes the newline, and an empty text means nothing was logged.
struct LogCapture {
  ygz::ClientLog log;
  std::string text;
  LogCapture() {
    log.SetSink([this](std::string_view line) { text += line; });
  }
};

// Builds a body of lowercase letters that does not repeat every 26 bytes, since the i / 26 term
// shifts each run. Position 0 gives 'a', 1 gives 'h', and 26 gives 'b' because (182 + 1) % 26 is
// 1. A dropped or reordered chunk therefore changes the string.
std::string Pattern(std::size_t size) {
  std::string body(size, '\0');
  for (std::size_t i = 0; i < size; ++i) body[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
  return body;
}

TEST(CurlHttpTransport, PostCarriesTheFixedHeadersAndALargeReplyArrivesWholeInOrder) {
  // Three full reply chunks plus 1234 bytes, so the reply arrives in several pieces that must be
  // joined in order.
  const std::string big = Pattern(3 * ygz::kReplyChunkBytes + 1234);
  LoopbackHttpServer server([&](const httplib::Request&, httplib::Response& response) {
    response.set_content(big, "text/plain");
  });
  LogCapture capture;
  ygz::CurlHttpTransport transport(ShortTimeouts(), capture.log);
  const std::string requestBody = "reqJSON={\n   \"data\" : \"" + Pattern(6000) + "\",\n   \"uid\" : 0\n}\n";
  std::string reply = "stale";
  ASSERT_EQ(transport.Post(server.Url("/ifd/pcClientRequest.do"), requestBody, reply), ygz::kHttpOk);
  // On failure only the size is printed, because the whole reply would be too long to read.
  EXPECT_TRUE(reply == big) << reply.size();

  const auto received = server.Received();
  ASSERT_EQ(received.size(), 1u);
  const auto& request = received[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/ifd/pcClientRequest.do");
  EXPECT_TRUE(request.body == requestBody);
  auto header = [&](const char* name) {
    const auto it = request.headers.find(name);
    return it == request.headers.end() ? std::string("<none>") : it->second;
  };
  EXPECT_EQ(header("Accept"), "*,*/*");
  EXPECT_EQ(header("Accept-Language"), "zh-cn");
  // The expected value includes the trailing semicolon, and the comparison is exact.
  EXPECT_EQ(header("Content-Type"), "application/x-www-form-urlencoded;");
  EXPECT_EQ(header("User-Agent"), ygz::kUserAgent);
  EXPECT_EQ(header("Cookie"), "<none>");
  // A successful exchange writes nothing to the log.
  EXPECT_EQ(capture.text, "");
}

// A 500 with a body still counts as delivered, because only whether an answer came is judged, not
// its status code.
TEST(CurlHttpTransport, RepliesOfAnyStatusAreDelivered) {
  LoopbackHttpServer server([](const httplib::Request& request, httplib::Response& response) {
    if (request.path == "/empty") {
      response.status = 200;
    } else {
      response.status = 500;
      response.set_content("service broke", "text/plain");
    }
  });
  LogCapture capture;
  ygz::CurlHttpTransport transport(ShortTimeouts(), capture.log);
  std::string reply = "stale";
  // An empty 200 replaces the stale reply with an empty string.
  EXPECT_EQ(transport.Post(server.Url("/empty"), "x=1", reply), ygz::kHttpOk);
  EXPECT_EQ(reply, "");
  // With nullopt as the body, Request sends the GET without one.
  EXPECT_EQ(transport.Request("GET", server.Url("/error"), std::nullopt, reply), ygz::kHttpOk);
  EXPECT_EQ(reply, "service broke");
  EXPECT_EQ(capture.text, "");
}

TEST(CurlHttpTransport, CookieVariantSendsTheSessionCookieAndNoBody) {
  LoopbackHttpServer server([](const httplib::Request&, httplib::Response& response) {
    response.set_content("ok", "text/plain");
  });
  ygz::ClientLog log;
  ygz::CurlHttpTransport transport(ShortTimeouts(), log);
  std::string reply;
  // The session id travels only as the JSESSIONID cookie, and the query string stays in the URL.
  ASSERT_EQ(transport.RequestWithCookie("POST", server.Url("/api?com=x&nu=1"), "ABC123", reply), ygz::kHttpOk);
  EXPECT_EQ(reply, "ok");
  // A cookie from outside cannot smuggle in headers of its own.
  EXPECT_EQ(transport.RequestWithCookie("POST", server.Url("/api"), "x\r\nX-Injected: 1", reply), ygz::kHttpFailed);
  // Only one request reaches the server, because the cookie containing CR LF was refused before
  // anything was sent.
  const auto received = server.Received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].headers.find("Cookie")->second, "JSESSIONID=ABC123");
  // The cookie variant sends no body even for a POST.
  EXPECT_EQ(received[0].body, "");
}

TEST(CurlHttpTransport, FailuresGiveOneOrTwoWithAnEmptyReplyAndALogLine) {
  LoopbackHttpServer server([](const httplib::Request&, httplib::Response& response) {
    response.set_content(std::string(5000, 'x'), "text/plain");
  });
  ygz::test::SilentServer silent;
  LogCapture capture;
  ygz::HttpSettings settings = ShortTimeouts();
  // This limit is smaller than the 5000-byte reply the server sends, so the Post to it below
  // exceeds the limit.
  settings.maxReplyBytes = 4000;
  ygz::CurlHttpTransport transport(settings, capture.log);
  std::string reply = "stale";

  // Not http: refused before any traffic.
  const std::string ftp = "ftp://127.0.0.1:" + std::to_string(server.port()) + "/file";
  // An ftp URL and a text that is no URL both give kHttpFailed and clear the reply. Neither
  // reaches any server or logs anything.
  EXPECT_EQ(transport.Post(ftp, "x", reply), ygz::kHttpFailed);
  EXPECT_EQ(reply, "");
  EXPECT_EQ(transport.Post("no url at all", "x", reply), ygz::kHttpFailed);
  EXPECT_TRUE(server.Received().empty());
  EXPECT_EQ(capture.text, "");

  reply = "stale";
  // A refused connection counts as not sent, clears the reply and logs the number 7.
  EXPECT_EQ(transport.Post(ygz::test::ClosedPortUrl(), "x", reply), ygz::kHttpNotSent);
  EXPECT_EQ(reply, "");
  EXPECT_EQ(capture.text, "Error:7\n");

  // A reply beyond the configured size fails instead of growing without end.
  capture.text.clear();
  // The over-size reply fails, leaves an empty reply rather than a partial one, and logs 23.
  EXPECT_EQ(transport.Post(server.Url(), "x", reply), ygz::kHttpFailed);
  EXPECT_EQ(reply, "");
  EXPECT_EQ(capture.text, "Error:23\n");

  capture.text.clear();
  reply = "stale";
  const auto start = std::chrono::steady_clock::now();
  // The silent socket completes the connection but never answers, so the call waits out the 400 ms
  // receive timeout and logs 28. The 5000 ms upper bound shows that the wait ends by timeout.
  EXPECT_EQ(transport.Post(silent.Url(), "x", reply), ygz::kHttpTimedOut);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(reply, "");
  EXPECT_EQ(capture.text, "Error:28\n");
  EXPECT_GE(waited, std::chrono::milliseconds(400));
  EXPECT_LT(waited, std::chrono::milliseconds(5000));
}

TEST(DownloadFile, WritesTheBodyOfA200AndLeavesTheFileAloneOtherwise) {
  const std::string body = Pattern(50000);
  LoopbackHttpServer server([&](const httplib::Request& request, httplib::Response& response) {
    if (request.path == "/version.ini") {
      response.set_content(body, "application/octet-stream");
    } else if (request.path == "/empty") {
      response.status = 200;
    } else {
      response.status = 404;
      response.set_content("not here", "text/plain");
    }
  });
  ygz::test::TempDir dir;
  const auto path = dir / "version.ini";
  auto read = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };

  // A 50000-byte body is written to the file in full.
  ASSERT_TRUE(ygz::DownloadFile(server.Url("/version.ini"), path, ShortTimeouts()));
  EXPECT_TRUE(read(path) == body);

  // Seeds the file so that each failed download below (a 404, a refused port, an ftp URL and a
  // silent server) can be shown to leave it unchanged.
  std::ofstream(path, std::ios::binary) << "old contents";
  EXPECT_FALSE(ygz::DownloadFile(server.Url("/missing"), path, ShortTimeouts()));
  EXPECT_FALSE(ygz::DownloadFile(ygz::test::ClosedPortUrl(), path, ShortTimeouts()));
  EXPECT_FALSE(ygz::DownloadFile("ftp://127.0.0.1/version.ini", path, ShortTimeouts()));
  ygz::test::SilentServer silent;
  EXPECT_FALSE(ygz::DownloadFile(silent.Url("/version.ini"), path, ShortTimeouts()));
  EXPECT_EQ(read(path), "old contents");
  // A failed download to a new path creates no file at all.
  EXPECT_FALSE(ygz::DownloadFile(server.Url("/missing"), dir / "new.ini", ShortTimeouts()));
  EXPECT_FALSE(std::filesystem::exists(dir / "new.ini"));

  // An empty 200 still counts as success and truncates the existing file to nothing.
  ASSERT_TRUE(ygz::DownloadFile(server.Url("/empty"), path, ShortTimeouts()));
  EXPECT_EQ(read(path), "");
  // Nothing but the downloaded files remains in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

}  // namespace
