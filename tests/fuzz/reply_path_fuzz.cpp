// Arbitrary service replies through the client's whole reply path: hex, DES,
// code page, JSON, then the login's and the live feed's handling of the
// reply (session, prompts, feed list, cache). No crash, no hang, no read
// outside the reply, and no listing without an id reaches the feed list.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/client_app.h"
#include "base/client_log.h"
#include "app/login_flow.h"
#include "board/feed_requests.h"
#include "board/feed_sink.h"
#include "board/live_feed.h"
#include "net/des_cipher.h"
#include "net/http_transport.h"
#include "net/request_client.h"
#include "net/request_envelope.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// The reply the next exchange gets, whatever was sent.
std::string g_reply;

class ScriptedTransport : public ygz::HttpTransport {
 public:
  int Request(std::string_view, const std::string&, std::optional<std::string_view>, std::string& reply) override {
    reply = g_reply;
    return ygz::kHttpOk;
  }
  int RequestWithCookie(std::string_view, const std::string&, std::string_view, std::string& reply) override {
    reply = g_reply;
    return ygz::kHttpOk;
  }
  void Close() override {}
};

class CheckingSink : public ygz::FeedSink {
 public:
  void InsertListing(const ygz::ListingRecord& listing, bool) override {
    Check(ygz::ListingIdToInt32(listing.ID) > 0);
    ++rows;
  }
  void RedrawFeed() override {}
  void ClearFeedList() override { rows = 0; }
  void ResetFeedScroll() override {}
  void SetFeedCountText(const std::string&) override {}
  void PostFeedRange(int) override {}
  void PostNewListings(int count) override { Check(count >= 0); }
  int FeedRowCount() override { return rows; }
  bool MayInsertRows() override { return true; }
  void MarkDealt(const std::vector<std::int32_t>& ids) override {
    for (std::int32_t id : ids) Check(id > 0);
  }
  void StorePushMessages(const Json::Value&) override {}
  int rows = 0;
};

class SilentPrompts : public ygz::LoginPrompts {
 public:
  void Show(const std::string& text) override { Check(!text.empty()); }
};

struct Harness {
  Harness()
      : dir(std::filesystem::temp_directory_path() / ("ygz-reply-fuzz-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(dir);
    cache = (dir / "ygz1.db3").string();
    std::filesystem::copy_file(std::filesystem::path(YGZ_DB_TEMPLATE_DIR) / "ygz1.db3", cache,
                               std::filesystem::copy_options::overwrite_existing);
    ygz::ClientConfig config;
    config.serviceUrl = "http://127.0.0.1:9";
    app = std::make_unique<ygz::ClientApp>(config, [] { return std::make_unique<ScriptedTransport>(); }, log);
    client = app->NewRequestClient();
    feed = std::make_unique<ygz::LiveFeed>(*app, sink, cache);
  }
  ~Harness() {
    feed.reset();
    std::error_code error;
    std::filesystem::remove_all(dir, error);
  }
  std::filesystem::path dir;
  std::string cache;
  ygz::ClientLog log;
  std::unique_ptr<ygz::ClientApp> app;
  std::unique_ptr<ygz::RequestClient> client;
  CheckingSink sink;
  std::unique_ptr<ygz::LiveFeed> feed;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static Harness harness;
  const std::uint8_t mode = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  if (mode & 1) {
    // The login reply: GBK text, encrypted and hex as the service sends it,
    // or the raw input as the hex text itself.
    static const std::optional<ygz::DesCipher> cipher = ygz::DesCipher::FromKey(ygz::kProductKey);
    g_reply = (mode & 2) ? std::string(text) : ygz::EncryptToHex(text, *cipher);
    SilentPrompts prompts;
    const int result = ygz::Login(*harness.app, *harness.client, "demo", "demo123", prompts);
    Check(result == 0 || result == 1);
    return 0;
  }

  // A feed reply: a poll ("3") after a first load or a later one, and a
  // backlog page ("17"), each through the request client.
  g_reply = std::string(text);
  ygz::LiveFeed& feed = *harness.feed;
  const std::int32_t newest = feed.NewestId();
  Json::Value reply;
  if (harness.client->SendRequest(ygz::FeedRefreshRequest({}, "0", (mode & 2) ? 100 : -1), reply) == 0) {
    feed.ApplyPollReply(reply, (mode & 2) ? 100 : -1);
    Check(feed.NewestId() == newest || feed.NewestId() > 0);
  }
  feed.BacklogCycle();
  feed.FlushBacklog();
  if (mode & 4) feed.ClearCache();
  return 0;
}
