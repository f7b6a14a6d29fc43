/*
 * Runs the WinInet HTTP transport, the file download and the request client against a local
 * WinsockServer, which answers through a handler and records each request's head and body. The
 * tests cover the fixed POST headers, a reply longer than three chunks, empty and error replies,
 * and the cookie request. They also cover refused ftp URLs, a silent server's time-out, a closed
 * port, a 404 download and an encrypted GBK login reply. Each transport gets short time-outs and a
 * ClientLog whose sink collects the log, so both result codes and log text can be checked.
 */
#include <gtest/gtest.h>

#include "win/support/winsock_server.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "base/client_log.h"
#include "net/request_client.h"
#include "net/request_envelope.h"
#include "platform/code_page_conversion.h"
#include "platform/wininet_http_transport.h"
#include "support/temp_dir.h"

namespace {

using ygz::test::WinsockServer;

// The time-outs are kept short so the silent-server case ends quickly. Its check that at least 700
// ms passed rests on the 800 ms receive time-out.
ygz::HttpSettings ShortTimeouts() {
  ygz::HttpSettings settings;
  settings.connectTimeoutMs = 2000;
  settings.sendTimeoutMs = 500;
  settings.receiveTimeoutMs = 800;
  settings.dataSendTimeoutMs = 500;
  settings.dataReceiveTimeoutMs = 800;
  settings.downloadConnectTimeoutMs = 2000;
  settings.downloadReceiveTimeoutMs = 800;
  return settings;
}

// Letters are chosen by (i*7 + i/26) % 26, so the run shifts every 26 bytes. Byte 0 is 'a', byte 1
// is 'h', and byte 26 is (182+1) % 26 = 1, which is 'b'. A dropped or swapped chunk therefore
// changes the content.
std::string Pattern(std::size_t size) {
  std::string body(size, '\0');
  for (std::size_t i = 0; i < size; ++i) body[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
  return body;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Matches a header only as a whole line: either between two CRLFs, or as the last line of a head
// that ends without one.
bool HasHeader(const std::string& head, const std::string& line) {
  return head.find("\r\n" + line + "\r\n") != std::string::npos ||
         head.compare(head.size() - line.size() - 2, std::string::npos, "\r\n" + line) == 0;
}

TEST(WinInetHttpTransport, PostCarriesTheFixedHeadersAndALargeReplyArrivesWholeInOrder) {
  // Three whole chunks plus 777 bytes, so the reply arrives over several reads with a short last
  // one.
  const std::string big = Pattern(3 * ygz::kReplyChunkBytes + 777);
  WinsockServer server([&](const std::string&, const std::string&) { return WinsockServer::Reply{200, big}; });
  ygz::ClientLog log;
  std::string logged;
  log.SetSink([&](std::string_view text) { logged += text; });
  ygz::ui::WinInetHttpTransport transport(ShortTimeouts(), log);
  const std::string body = "reqJSON={\n   \"data\" : \"" + Pattern(20000) + "\",\n   \"uid\" : 0\n}\n";
  // The reply starts as stale so the checks show that Post replaced it instead of appending to it.
  std::string reply = "stale";
  ASSERT_EQ(transport.Post(server.Url("/ifd/pcClientRequest.do"), body, reply), ygz::kHttpOk) << logged;
  EXPECT_TRUE(reply == big) << reply.size();
  EXPECT_EQ(logged, "");

  const auto received = server.Received();
  ASSERT_EQ(received.size(), 1u);
  const std::string& head = received[0].first;
  EXPECT_EQ(head.rfind("POST /ifd/pcClientRequest.do HTTP/1.1\r\n", 0), 0u) << head;
  EXPECT_TRUE(HasHeader(head, "Accept: *,*/*")) << head;
  EXPECT_TRUE(HasHeader(head, "Accept-Language: zh-cn")) << head;
  EXPECT_TRUE(HasHeader(head, "Content-Type: application/x-www-form-urlencoded;")) << head;
  EXPECT_TRUE(HasHeader(head, "User-Agent: " + std::string(ygz::kUserAgent))) << head;
  EXPECT_TRUE(received[0].second == body);
}

TEST(WinInetHttpTransport, EmptyAndErrorRepliesAndTheCookieVariant) {
  WinsockServer server([](const std::string& head, const std::string&) {
    if (head.find(" /empty ") != std::string::npos) return WinsockServer::Reply{200, ""};
    if (head.find(" /api") != std::string::npos) return WinsockServer::Reply{200, "tracked"};
    return WinsockServer::Reply{500, "service broke"};
  });
  ygz::ClientLog log;
  ygz::ui::WinInetHttpTransport transport(ShortTimeouts(), log);
  std::string reply = "stale";
  EXPECT_EQ(transport.Post(server.Url("/empty"), "x=1", reply), ygz::kHttpOk);
  EXPECT_EQ(reply, "");
  // A 500 reply still returns kHttpOk and passes its body through.
  EXPECT_EQ(transport.Post(server.Url("/broken"), "x=1", reply), ygz::kHttpOk);
  EXPECT_EQ(reply, "service broke");
  EXPECT_EQ(transport.RequestWithCookie("POST", server.Url("/api?nu=1"), "ABC123", reply), ygz::kHttpOk);
  EXPECT_EQ(reply, "tracked");
  // A cookie holding CRLF is refused before any traffic. The server therefore records only three
  // requests, the third being the cookie request with an empty body.
  EXPECT_EQ(transport.RequestWithCookie("POST", server.Url("/api"), "x\r\nX-Injected: 1", reply), ygz::kHttpFailed);
  const auto received = server.Received();
  ASSERT_EQ(received.size(), 3u);
  EXPECT_TRUE(HasHeader(received[2].first, "Cookie: JSESSIONID=ABC123")) << received[2].first;
  EXPECT_EQ(received[2].second, "");
}

TEST(WinInetHttpTransport, FtpIsRefusedWithoutTrafficAndFailuresAreOneOrTwo) {
  WinsockServer server([](const std::string&, const std::string&) { return WinsockServer::Reply{200, "x"}; });
  ygz::ClientLog log;
  std::string logged;
  log.SetSink([&](std::string_view text) { logged += text; });
  ygz::ui::WinInetHttpTransport transport(ShortTimeouts(), log);
  std::string reply = "stale";
  // An ftp URL pointing at the live server fails with kHttpFailed, clears the reply, sends nothing
  // and logs nothing.
  EXPECT_EQ(transport.Post("ftp://127.0.0.1:" + std::to_string(server.port()) + "/f", "x", reply), ygz::kHttpFailed);
  EXPECT_EQ(reply, "");
  EXPECT_TRUE(server.Received().empty());
  EXPECT_EQ(logged, "");

  // A server built without a handler never answers, so the receive time-out decides the result:
  // kHttpTimedOut and one logged error line.
  WinsockServer silent;
  reply = "stale";
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(transport.Post(silent.Url(), "x", reply), ygz::kHttpTimedOut);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(reply, "");
  // Windows reports 12002; Wine reports the expired time-out as 12030.
  EXPECT_TRUE(logged == "Error:12002\n" || logged == "Error:12030\n") << logged;
  EXPECT_GE(waited, std::chrono::milliseconds(700));
  EXPECT_LT(waited, std::chrono::seconds(20));

  logged.clear();
  std::string closedUrl;
  {
    // The server is destroyed at the end of this scope, so its port is no longer served and the
    // post cannot be sent at all.
    WinsockServer closed;
    closedUrl = closed.Url();
  }
  EXPECT_EQ(transport.Post(closedUrl, "x", reply), ygz::kHttpNotSent);
  EXPECT_EQ(logged.rfind("Error:", 0), 0u);
  EXPECT_NE(logged, "Error:12002\n");
}

TEST(WinInetDownloadFile, A404LeavesTheExistingFileAlone) {
  const std::string body = Pattern(30000);
  WinsockServer server([&](const std::string& head, const std::string&) {
    if (head.rfind("GET /version.ini ", 0) == 0) return WinsockServer::Reply{200, body};
    return WinsockServer::Reply{404, "not here"};
  });
  ygz::test::TempDir dir;
  const auto path = dir / "version.ini";
  ASSERT_TRUE(ygz::DownloadFile(server.Url("/version.ini"), path, ShortTimeouts()));
  EXPECT_TRUE(ReadFile(path) == body);

  std::ofstream(path, std::ios::binary) << "old contents";
  // A failed download leaves an existing file as it was. It also leaves neither the new file nor a
  // version.ini.part file behind.
  EXPECT_FALSE(ygz::DownloadFile(server.Url("/missing"), path, ShortTimeouts()));
  EXPECT_EQ(ReadFile(path), "old contents");
  EXPECT_FALSE(ygz::DownloadFile(server.Url("/missing"), dir / "new.ini", ShortTimeouts()));
  EXPECT_FALSE(std::filesystem::exists(dir / "new.ini"));
  EXPECT_FALSE(std::filesystem::exists(dir / "version.ini.part"));
}

// The request client over the real WinInet transport: the login reply comes
// back encrypted and in GBK.
TEST(WinInetRequestClient, LogsInThroughTheEnvelope) {
  // The reply is the login JSON converted to GBK, DES-encrypted with the product key's cipher and
  // hex-encoded, which the client must undo.
  const auto cipher = *ygz::DesCipher::FromKey(ygz::kProductKey);
  const std::string hex = ygz::EncryptToHex(ygz::Utf8ToGbk(R"({"loginState":"1","trueName":"张三"})"), cipher);
  WinsockServer server([&](const std::string&, const std::string&) { return WinsockServer::Reply{200, hex}; });
  ygz::ClientLog log;
  ygz::OnlineState online;
  ygz::RequestClientOptions options;
  options.serviceUrl = ygz::ServiceEndpoint(server.Url("/"));
  options.log = &log;
  ygz::RequestClient client(ygz::CreateHttpTransport(ShortTimeouts(), log), online, options);
  Json::Value request(Json::objectValue);
  request["reqType"] = "2";
  request["userName"] = "张三";
  Json::Value reply;
  ASSERT_EQ(client.SendRequest(request, reply), 0);
  EXPECT_EQ(reply["trueName"].asString(), "张三");
  EXPECT_TRUE(online.Online());
  const auto received = server.Received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].first.rfind("POST /ifd/pcClientRequest.do ", 0), 0u);
  // The posted body must parse as an envelope whose data decodes with the same cipher back to the
  // request's userName.
  const auto envelope = ygz::ParseEnvelopeBody(received[0].second);
  ASSERT_TRUE(envelope);
  EXPECT_EQ((*ygz::DecodeRequestData(envelope->data, cipher))["userName"].asString(), "张三");
}

}  // namespace
