// SendRequest's own work on a 50-listing feed reply (styled writing, cipher,
// hex, envelope, parsing and judging; the network replaced by a transport
// that hands back a canned reply) against a bare jsoncpp parse of that reply.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <memory>
#include <string>

#include "base/client_log.h"
#include "base/clock.h"
#include "net/json_text.h"
#include "net/request_client.h"

namespace {

std::string FeedReply() {
  Json::Value reply(Json::objectValue);
  reply["responseState"] = 0;
  reply["responseType"] = "3";
  Json::Value& list = reply["list"];
  for (int i = 0; i < 50; ++i) {
    Json::Value listing(Json::objectValue);
    listing["ID"] = 8800000 + i;
    listing["userID"] = 120000 + i * 17;
    listing["msgType"] = i % 2 ? "1" : "2";
    listing["startCity"] = "郑州";
    listing["endCity"] = i % 3 ? "洛阳" : "广州";
    listing["contact"] = "张先生";
    listing["phone"] = "1380000" + std::to_string(1000 + i);
    listing["content"] = "郑州到洛阳 有货求车 9.6米高栏 求车一辆 钢材30吨 今天装货 价格面议 联系电话1380000" +
                         std::to_string(1000 + i);
    listing["state"] = "1";
    listing["userLevel"] = "2";
    listing["addTime"] = static_cast<Json::Int64>(1700000000000LL + i * 60000);
    list.append(listing);
  }
  return ygz::WriteStyledJson(reply);
}

class CannedTransport final : public ygz::HttpTransport {
 public:
  explicit CannedTransport(std::string reply) : reply_(std::move(reply)) {}
  int Request(std::string_view, const std::string&, std::optional<std::string_view> body,
              std::string& reply) override {
    benchmark::DoNotOptimize(body->data());
    reply = reply_;
    return ygz::kHttpOk;
  }
  int RequestWithCookie(std::string_view, const std::string&, std::string_view, std::string& reply) override {
    reply = reply_;
    return ygz::kHttpOk;
  }
  void Close() override {}

 private:
  std::string reply_;
};

void BM_SendRequestFeed(benchmark::State& state) {
  const std::string replyText = FeedReply();
  ygz::OnlineState online;
  ygz::ClientLog log;  // neither file nor sink: writes cost nothing
  ygz::RequestClientOptions options;
  options.serviceUrl = "http://127.0.0.1/ifd/pcClientRequest.do";
  options.log = &log;
  ygz::RequestClient client(std::make_unique<CannedTransport>(replyText), online, options);
  Json::Value request(Json::objectValue);
  request["reqType"] = "3";
  request["userName"] = "zhangsan";
  request["userPwd"] = "secret";
  request["cityID"] = "4101";
  request["lastID"] = "8799999";
  request["msgType"] = "0";
  for (auto _ : state) {
    Json::Value reply;
    if (client.SendRequest(request, reply) != 0) state.SkipWithError("SendRequest failed");
    benchmark::DoNotOptimize(reply);
  }
  state.SetLabel(std::to_string(replyText.size()) + " reply bytes");
}

void BM_BareJsonParseFeed(benchmark::State& state) {
  const std::string replyText = FeedReply();
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  for (auto _ : state) {
    Json::Value reply;
    std::string errors;
    reader->parse(replyText.data(), replyText.data() + replyText.size(), &reply, &errors);
    benchmark::DoNotOptimize(reply);
  }
}

BENCHMARK(BM_SendRequestFeed);
BENCHMARK(BM_BareJsonParseFeed);

}  // namespace
