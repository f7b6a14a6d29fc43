// The whole path a maintainer uses by hand: ygz-cli send against a running
// ygz-service (both real processes on 127.0.0.1).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "net/json_text.h"
#include "service_process.h"
#include "support/temp_dir.h"

namespace {

// The reply and exit status of one ygz-cli run; exitCode stays -1 unless the child process exited
// normally, and reply holds whatever ParseJson made of the printed text.
struct CliResult {
  int exitCode = -1;
  Json::Value reply;
};

// Each test gets a fresh service process with its own data folder, and SetUp aborts the test with
// the service log if that process fails to start.
class CliSendTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(service_.Start()) << service_.Log(); }

  // ygz-cli send with the request on standard input; the printed reply parsed.
  CliResult Send(const std::string& request, const std::vector<std::string>& extra = {},
                 const std::string& password = "demo123") {
    // The request goes through a file because the child reads it as standard input, and the reply
    // comes back the same way from its standard output.
    const auto in = folder_ / "request.json";
    const auto out = folder_ / "reply.json";
    std::ofstream(in) << request;
    std::vector<std::string> args = {YGZ_CLI_EXE, "send", "--service",
                                     service_.BaseUrl() + "/ifd/pcClientRequest.do", "--user", "demo", "--password",
                                     password};
    args.insert(args.end(), extra.begin(), extra.end());
    // The child swaps its standard input and output for the two files before execv, so the CLI
    // reads the request and prints the reply without knowing about the test.
    pid_t child = fork();
    if (child == 0) {
      int input = open(in.c_str(), O_RDONLY);
      int output = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(input, STDIN_FILENO);
      dup2(output, STDOUT_FILENO);
      std::vector<char*> argv;
      // execv wants non-const char pointers; the strings in args stay alive in the child until
      // execv replaces the process image.
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      // If execv fails, _exit leaves at once, so the forked copy never returns into the test
      // runner and runs the remaining tests a second time.
      _exit(127);
    }
    int status = 0;
    // Waiting for the child guarantees that reply.json is complete before it is read back.
    waitpid(child, &status, 0);
    CliResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream printed(out);
    std::stringstream text;
    text << printed.rdbuf();
    ygz::ParseJson(text.str(), result.reply);
    return result;
  }

  // Builds a feed poll for city 4101. A recordOrder of -1 asks for the first page, while a listing
  // id asks only for listings newer than that id, as the test relies on.
  static std::string Feed(const std::string& recordOrder) {
    return R"({"reqType": "3", "clientType": "0", "clientVer": "2.1.0", "userID": 10001, "msgRefresh": {
      "cityCode": "4101", "msgType": "0", "filter": "00", "pageSize": "50", "pageNo": "1", "curentId": "11",
      "recordOrder": ")" + recordOrder + R"(", "requerDir": "1"}})";
  }

  ygz::test::TempDir folder_;
  // Declared after folder_ so it is built once the folder exists and is torn down before the
  // folder is removed.
  ygz::test::ServiceProcess service_{folder_ / "data", folder_ / "service.log"};
};

TEST_F(CliSendTest, LogInWatchPublishAndDeal) {
  CliResult login = Send(R"({"reqType": "2", "clientType": "0", "clientVer": "2.1.0"})");
  ASSERT_EQ(login.exitCode, 0) << service_.Log();
  EXPECT_EQ(login.reply["loginState"], 1);
  EXPECT_EQ(login.reply["userInfo"]["cityName"], "郑州");

  CliResult first = Send(Feed("-1"));
  ASSERT_EQ(first.exitCode, 0);
  const Json::Value& page = first.reply["msg"]["result"];
  ASSERT_EQ(page.size(), 50u);
  for (const Json::Value& item : page) {
    for (const char* number : {"id", "userID", "msgType", "state", "userLevel", "addTime"})
      EXPECT_TRUE(item[number].isIntegral()) << number;
    for (const char* text : {"startCity", "endCity", "contact", "phone", "content"})
      EXPECT_TRUE(item[text].isString()) << text;
  }
  // The first item of the page is kept as the anchor for the next poll, so only listings published
  // after it come back.
  const std::string newest = std::to_string(page[0]["id"].asInt64());

  CliResult published = Send(R"({"reqType": "4", "userID": 10001, "copyOfID": "", "startCity": "4101",
      "endCity": "3101", "msgType": "2", "content": "郑州->上海 有钢材30吨 求2辆9.6米平板车",
      "contacts": " 张建国 ", "phone": " 13903711234 "})",
                             {"--uid", "10001"});
  ASSERT_EQ(published.exitCode, 0) << service_.Log();
  EXPECT_EQ(published.reply["state"], 1);
  const std::string id = std::to_string(published.reply["msgID"].asInt64());

  // With newest as the anchor, the single listing just published must be the only newer one.
  CliResult newer = Send(Feed(newest));
  ASSERT_EQ(newer.reply["msg"]["result"].size(), 1u);
  EXPECT_EQ(std::to_string(newer.reply["msg"]["result"][0]["id"].asInt64()), id);

  CliResult dealt = Send(R"({"reqType": "13", "msgID": ")" + id + R"(", "operate": 2})", {"--uid", "10001"});
  ASSERT_EQ(dealt.exitCode, 0);
  EXPECT_EQ(dealt.reply["isSucceed"], 1);
  // Once the listing has been dealt, a poll anchored on its own id names it in clinchViewIds.
  EXPECT_EQ(Send(Feed(id)).reply["clinchViewIds"], id);

  // A wrong password is refused with a message.
  CliResult refused = Send(R"({"reqType": "2", "clientType": "0", "clientVer": "2.1.0"})", {}, "nope");
  // The refusal comes as an ordinary reply with loginState 0 and a non-empty message; the exit
  // code is not checked here.
  EXPECT_EQ(refused.reply["loginState"], 0);
  EXPECT_FALSE(refused.reply["message"].asString().empty());
}

}  // namespace
