/*
 * Runs the built ygz-cli through the shell with a temporary file as standard input and captures
 * its exit status, standard output and standard error. The tests check that encode writes an exact
 * request body and decode reverses it, that each bad argument or input fails with one prefixed
 * error line, and that send completes a real exchange against a loopback HTTP server, which
 * decodes what it receives with the product key and records it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "../net/loopback_server.h"
#include "net/json_text.h"
#include "net/request_envelope.h"
#include "support/temp_dir.h"

namespace {

// status is the process exit code, or -1 when the process did not exit normally.
struct CliRun {
  int status;
  std::string out;
  std::string err;
};

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the built ygz-cli with the given standard input.
CliRun Cli(const std::string& args, const std::string& input) {
  // The directory lasts only for this call, so out and err are read back before it is removed.
  ygz::test::TempDir dir;
  std::ofstream(dir / "in", std::ios::binary) << input;
  // The binary and the file paths are single-quoted so spaces survive the shell; args is not
  // quoted, so it splits into words as typed.
  const std::string command = std::string("'") + YGZ_CLI_PATH + "' " + args + " < '" + (dir / "in").string() +
                              "' > '" + (dir / "out").string() + "' 2> '" + (dir / "err").string() + "'";
  const int raw = std::system(command.c_str());
  // A process killed by a signal maps to -1, which the bad-input test reports as a crash.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir / "out"), ReadFile(dir / "err")};
}

// The expected body for the feed request, compared byte for byte, including the three-space
// indentation and the final newline.
const char* const kFeedBody =
    "reqJSON={\n   \"data\" : \"A3B0A9582FC0D10A13B384CA414E36FA48E91E10075DA5BB\",\n   \"uid\" : 0\n}\n";

TEST(YgzCli, EncodeWritesTheExactBodyAndDecodeReversesIt) {
  const CliRun feed = Cli("encode --uid 55", R"({"reqType":"3"})");
  EXPECT_EQ(feed.status, 0);
  EXPECT_EQ(feed.out, kFeedBody);
  EXPECT_EQ(feed.err, "");

  const CliRun publish = Cli("encode --uid 55", "{\"reqType\":\"4\",\"content\":\"郑州\"}\n");
  // This body is parsed rather than compared, and the uid from the command line must come back in
  // it.
  const auto envelope = ygz::ParseEnvelopeBody(publish.out);
  ASSERT_TRUE(envelope);
  EXPECT_EQ(envelope->uid, 55);

  // decode takes the data field alone and prints the inner JSON with its keys sorted and
  // three-space indentation.
  const CliRun decoded = Cli("decode", envelope->data + "\n");
  EXPECT_EQ(decoded.status, 0);
  EXPECT_EQ(decoded.out, "{\n   \"content\" : \"郑州\",\n   \"reqType\" : \"4\"\n}\n");

  // A different key must give a different body for the same input.
  const CliRun otherKey = Cli("encode --key 12345678", R"({"reqType":"3"})");
  EXPECT_EQ(otherKey.status, 0);
  EXPECT_NE(otherKey.out, kFeedBody);
}

TEST(YgzCli, BadInputGivesOneLineOnStandardErrorAndAFailingStatus) {
  struct Case {
    const char* args;
    const char* input;
  } cases[] = {
      {"encode", "not json"},
      {"encode", "[1,2]"},
      {"encode --uid x", "{}"},
      {"encode --uid", "{}"},
      {"encode --key short", "{}"},
      {"encode --verbose 1", "{}"},
      {"decode", "ABC"},
      {"decode", "zz"},
      {"decode --uid 1", "00"},
      {"send", "{}"},
      {"send --service ftp://127.0.0.1/", "{}"},
      {"send --service http://127.0.0.1:1/ifd/pcClientRequest.do", "{\"reqType\":\"3\"}"},
      {"send --service http://127.0.0.1:1/", "{"},
      {"frobnicate", ""},
      {"", ""},
  };
  // Every case must exit with a positive status, never the -1 of a crash, and start standard error
  // with the program prefix; all but the empty command must write exactly one line there.
  for (const auto& c : cases) {
    const CliRun run = Cli(c.args, c.input);
    EXPECT_NE(run.status, 0) << c.args;
    EXPECT_GT(run.status, 0) << c.args << " (crashed)";
    EXPECT_EQ(run.err.find("ygz-cli: "), 0u) << c.args << ": " << run.err;
    if (std::string(c.args) != "") {
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.args << ": " << run.err;
    }
  }
  // Nothing listens on loopback port 1, so the send cannot connect: status 1 and nothing on
  // standard output.
  const CliRun unreachable = Cli("send --service http://127.0.0.1:1/ifd/pcClientRequest.do", "{\"reqType\":\"3\"}");
  EXPECT_EQ(unreachable.status, 1);
  EXPECT_EQ(unreachable.out, "");
}

TEST(YgzCli, SendRunsTheExchangeAgainstTheService) {
  const auto cipher = *ygz::DesCipher::FromKey(ygz::kProductKey);
  std::mutex mutex;
  std::vector<std::pair<std::int32_t, Json::Value>> received;
  // The handler runs on server threads, so it takes the mutex before recording the uid and inner
  // request; it refuses reqType 4 with responseState "1".
  ygz::test::LoopbackHttpServer server([&](const httplib::Request& request, httplib::Response& response) {
    const auto envelope = ygz::ParseEnvelopeBody(request.body);
    const auto inner = ygz::DecodeRequestData(envelope ? envelope->data : "", cipher);
    std::lock_guard lock(mutex);
    received.emplace_back(envelope ? envelope->uid : -1, inner.value_or(Json::Value()));
    const bool refuse = inner && (*inner)["reqType"] == "4";
    response.set_content(refuse ? R"({"responseState":"1","message":"refused"})" : R"({"responseState":0,"n":1})",
                         "text/html");
  });
  const std::string service = "send --service " + server.Url(std::string(ygz::kServicePath));

  // The inner request reaching the server must carry the given user and password as userName and
  // userPwd, checked below.
  const CliRun ok = Cli(service + " --uid 8 --user u1 --password p1", R"({"reqType":"13"})");
  EXPECT_EQ(ok.status, 0) << ok.err;
  Json::Value reply;
  ASSERT_TRUE(ygz::ParseJson(ok.out, reply));
  EXPECT_EQ(reply["n"].asInt(), 1);

  // A refused reply is still written to standard output, while status 1 and a fixed one-line
  // message mark the refusal.
  const CliRun refused = Cli(service, R"({"reqType":"4"})");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.out.find("refused"), std::string::npos);
  EXPECT_EQ(refused.err, "ygz-cli: send: the service refused the request\n");

  // The lock is held while reading what the server threads recorded.
  std::lock_guard lock(mutex);
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].first, 8);
  EXPECT_EQ(received[0].second["userName"].asString(), "u1");
  EXPECT_EQ(received[0].second["userPwd"].asString(), "p1");
}

}  // namespace
