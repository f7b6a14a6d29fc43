// Arbitrary service replies through each of the client's reply readers. The
// first byte selects the reader (and a few variants), unless YGZ_FUZZ_READER
// names one reader for the whole run (each reader fuzzed for a time of its
// own: scripts/fuzz.sh --each-reader); the rest is the reply,
// which goes through the request client's whole path (hex, DES and code page
// for the login, JSON for all) wherever the reader takes a reply from it. No
// crash, no hang, no read outside the reply, no throw, and nothing stored
// under an id that is none.
#include <sqlite3.h>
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
#include "app/login_flow.h"
#include "app/login_reply.h"
#include "app/republish_queue.h"
#include "base/client_log.h"
#include "board/feed_requests.h"
#include "board/feed_sink.h"
#include "board/live_feed.h"
#include "board/push_messages.h"
#include "board/weather_report.h"
#include "contacts/address_book.h"
#include "contacts/message_poller.h"
#include "detail/detail_requests.h"
#include "net/des_cipher.h"
#include "net/json_text.h"
#include "net/request_client.h"
#include "net/request_envelope.h"
#include "platform/http_transport.h"
#include "publish/publish_history.h"
#include "publish/publish_outcome.h"
#include "search/search_request.h"
#include "search/search_sink.h"
#include "search/search_slot.h"
#include "store/sqlite_db.h"
#include "tools/distance_lookup.h"
#include "tools/express_request.h"
#include "tools/id_card_check.h"
#include "tools/sms_send.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// The reply every exchange gets, whatever was sent.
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

class CheckingSearchSink : public ygz::SearchSink {
 public:
  bool PanelOpen() override { return true; }
  bool SearchRun() override { return true; }
  bool MayInsertNewer() override { return true; }
  bool MayAppendOlder() override { return true; }
  void InsertSearchRows(int, const std::vector<ygz::ListingRecord>& listings, bool) override {
    for (const ygz::ListingRecord& listing : listings) Check(ygz::ListingIdToInt32(listing.ID) > 0);
  }
  void ReplaceSearchRows(int, const std::vector<ygz::ListingRecord>& listings) override {
    for (const ygz::ListingRecord& listing : listings) Check(ygz::ListingIdToInt32(listing.ID) > 0);
  }
  bool FoldReposts() override { return true; }
  void NudgeSearchList(int) override {}
  void RefreshSearchList(int) override {}
  void ShowSearchCount(int, int count) override { Check(count >= 0); }
  bool EndReached(int) override { return false; }
  void ClearEndReached(int) override {}
  void NewMatchSound(int) override {}
};

class SilentPrompts : public ygz::LoginPrompts {
 public:
  void Show(const std::string& text) override { Check(!text.empty()); }
};

// The one value a query gives (0 when it gives none).
std::int64_t ScalarOf(const std::string& path, const char* sql) {
  ygz::SqliteDb db;
  if (!db.Open(path, ygz::SqliteDb::Mode::ReadOnly)) return 0;
  ygz::SqliteStatement select;
  if (!select.Prepare(db.Handle(), sql) || select.Step() != SQLITE_ROW) return 0;
  return select.ColumnInt(0);
}

std::int64_t CountOf(const std::string& path, const char* table) {
  return ScalarOf(path, (std::string("SELECT COUNT(*) FROM ") + table).c_str());
}

struct Harness {
  Harness()
      : dir(TempRoot() / ("ygz-reply-fuzz-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(dir);
    cache = (dir / "ygz1.db3").string();
    main = (dir / "ygz.db3").string();
    std::filesystem::copy_file(std::filesystem::path(YGZ_DB_TEMPLATE_DIR) / "ygz1.db3", cache,
                               std::filesystem::copy_options::overwrite_existing);
    ResetMain();
    ygz::ClientConfig config;
    config.serviceUrl = "http://127.0.0.1:9";
    app = std::make_unique<ygz::ClientApp>(config, [] { return std::make_unique<ScriptedTransport>(); }, log);
    client = app->NewRequestClient();
    feed = std::make_unique<ygz::LiveFeed>(*app, sink, cache);
    session.userName = "demo";
    session.userPwd = "demo123";
    session.userID = 10001;
    app->Session().Replace(session);
    poller = std::make_unique<ygz::MessagePoller>(*app, main, nullptr);
  }
  ~Harness() {
    poller.reset();
    feed.reset();
    std::error_code error;
    std::filesystem::remove_all(dir, error);
  }
  // Memory-backed where there is such a folder: the readers commit rows.
  static std::filesystem::path TempRoot() {
    return std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                     : std::filesystem::temp_directory_path();
  }
  // The main database keeps what the readers store; a fresh copy now and
  // then keeps it small.
  void ResetMain() {
    std::filesystem::copy_file(std::filesystem::path(YGZ_DB_TEMPLATE_DIR) / "ygz.db3", main,
                               std::filesystem::copy_options::overwrite_existing);
  }
  std::filesystem::path dir;
  std::string cache;
  std::string main;
  ygz::ClientLog log;
  std::unique_ptr<ygz::ClientApp> app;
  std::unique_ptr<ygz::RequestClient> client;
  CheckingSink sink;
  std::unique_ptr<ygz::LiveFeed> feed;
  ygz::UserSessionData session;
  std::unique_ptr<ygz::MessagePoller> poller;
  unsigned runs = 0;
};

// Sends any request and returns the decoded reply (null when the client
// refused it).
Json::Value Exchange(Harness& harness, const Json::Value& request) {
  Json::Value reply;
  (void)harness.client->SendRequest(request, reply);
  return reply;
}

Json::Value Request(const char* reqType) {
  Json::Value request(Json::objectValue);
  request["reqType"] = reqType;
  return request;
}

enum Reader : std::uint8_t {
  kLogin,           // "2", encrypted, then "10"
  kFeed,            // "3" / "17" and pushed notices
  kContactCard,     // "26" then "27"
  kHistory,         // "13", "18"
  kPublish,         // "4"
  kSearch,          // "9" / "29"
  kListing,         // "15"
  kDistance,        // "11"
  kIdentity,        // "19", "22"
  kSms,             // "20"
  kWeather,         // "21"
  kMessages,        // "23", "24"
  kAddressBook,     // "25", "27", "28"
  kExpress,         // express tracking (not through the request client)
  kEnvelope,        // a request envelope as the service reads it
  kReaderCount
};

void RunLogin(Harness& h, std::uint8_t variant, std::string_view text) {
  // The login reply: GBK text, encrypted and hex as the service sends it,
  // or the raw input as the hex text itself.
  static const std::optional<ygz::DesCipher> cipher = ygz::DesCipher::FromKey(ygz::kProductKey);
  g_reply = (variant & 1) ? std::string(text) : ygz::EncryptToHex(text, *cipher);
  SilentPrompts prompts;
  const int result = ygz::Login(*h.app, *h.client, "demo", "demo123", prompts);
  Check(result == 0 || result == 1);
  h.app->Session().Replace(h.session);
  if (variant & 2) {
    g_reply = std::string(text);
    ygz::UpdateCityList(*h.app, *h.client, h.main, "demo", "demo123", prompts);
  }
}

void RunFeed(Harness& h, std::uint8_t variant) {
  // A poll ("3") after a first load or a later one, and a backlog page
  // ("17"), each through the request client.
  ygz::LiveFeed& feed = *h.feed;
  const std::int32_t newest = feed.NewestId();
  const std::int32_t order = (variant & 1) ? 100 : -1;
  Json::Value reply;
  if (h.client->SendRequest(ygz::FeedRefreshRequest({}, "0", order), reply) == 0) {
    feed.ApplyPollReply(reply, order);
    Check(feed.NewestId() == newest || feed.NewestId() > 0);
    const ygz::ReplyReader msg = ygz::ReplyReader(reply)["msg"];
    if (variant & 4) {
      (void)ygz::PushMessageStore(h.main).Store(msg["pushMsg"].Value());
      Check(ScalarOf(h.main, "SELECT COUNT(*) FROM pushMsg WHERE msgId <= 0") == 0);
    }
  }
  feed.BacklogCycle();
  feed.FlushBacklog();
  if (variant & 2) feed.ClearCache();
}

void RunContactCard(Harness& h) {
  const std::int64_t before = CountOf(h.main, "AddressBook");
  const ygz::AddPublisherResult result =
      ygz::AddPublisher(*h.client, h.session, h.main, 20002, [](const std::string& code) { return code; });
  const std::int64_t after = CountOf(h.main, "AddressBook");
  Check(after == before + (result == ygz::AddPublisherResult::Added ? 1 : 0));
}

void RunHistory(Harness& h, std::string_view text) {
  Json::Value parsed;
  (void)ygz::ParseJson(text, parsed);
  (void)ygz::OperateSucceeded(0, parsed);
  (void)ygz::RepublishOutcome(0, parsed);
  (void)ygz::RepublishOutcome(-1, parsed);
  (void)ygz::CopyOfId(parsed);
  const Json::Value reply = Exchange(h, Request("13"));
  (void)ygz::OperateSucceeded(0, reply);
  (void)ygz::RepublishOutcome(0, Exchange(h, Request("18")));
}

void RunPublish(Harness& h) {
  Json::Value reply;
  const int sent = h.client->SendRequest(Request("4"), reply);
  const ygz::PublishOutcome outcome = ygz::JudgePublishReply(sent, reply);
  Check(outcome.verdict != ygz::PublishVerdict::Refused || !outcome.message.empty());
}

void RunSearch(Harness& h, std::uint8_t variant) {
  static ygz::SearchSlot slot(0);
  CheckingSearchSink sink;
  ygz::SearchQuery query = slot.NextQuery((variant & 1) != 0);
  query.fullResults = (variant & 2) == 0;
  slot.ApplyReply(query, Exchange(h, Request(query.fullResults ? "9" : "29")), sink);
}

void RunListing(Harness& h) {
  const std::optional<ygz::ListingRecord> listing = ygz::FetchListing(*h.client, h.session, 77);
  Check(!listing || ygz::ListingIdToInt32(listing->ID) == 77);
}

void RunDistance(Harness& h, std::string_view text) {
  // A place no earlier run remembered, so the reply is always read.
  const std::string start = "起点" + std::to_string(h.runs);
  const std::string distance = ygz::DistanceLookup(h.main, "demo", "demo123", start, "洛阳",
                                                   [&](const Json::Value& request, Json::Value& reply) {
                                                     (void)request;
                                                     return ygz::ParseJson(text, reply) ? 0 : -1;
                                                   });
  Check(distance.size() <= 64);
}

void RunIdentity(Harness& h) {
  (void)ygz::ReadIdCheckResult(Exchange(h, Request("19")));
  const std::string balance = ygz::BalanceText(Exchange(h, Request("22")));
  Check(balance.size() < 128);
}

void RunWeather(Harness& h) {
  const ygz::WeatherOutcome outcome = ygz::FetchWeather(*h.client, h.session, "4101");
  for (const ygz::WeatherDay& day : outcome.report.next) Check(day.info.size() <= 256);
}

void RunMessages(Harness& h, std::uint8_t variant) {
  if (variant & 1) {
    ygz::ChatMessage message = ygz::OutgoingChat(h.session, 20002, "李四", "你好", 1.7e9);
    if (ygz::SendChat(*h.client, h.session, h.main, message) == ygz::ChatSent::Delivered) Check(message.id > 0);
  } else {
    h.poller->Fetch();
  }
  // The cursor's marker row (type -1) may hold 0; messages may not.
  Check(ScalarOf(h.main, "SELECT COUNT(*) FROM chatMsg WHERE type <> -1 AND id <= 0") == 0);
}

void RunAddressBook(Harness& h, std::uint8_t variant) {
  if (variant & 1) {
    const ygz::ContactReply reply = ygz::SendContactRequest(*h.client, Request("27"));
    Check(reply.state != 1 || reply.addressId >= 0);
    return;
  }
  // Rows kept here only (id 0) stay when the list comes empty, and go when
  // it replaces them; the list itself brings no such row.
  const char* const kept = "SELECT COUNT(*) FROM AddressBook WHERE AddressBookID <= 0";
  const std::int64_t before = ScalarOf(h.main, kept);
  if (ygz::DownloadAddressBook(*h.client, h.session, h.main, [](const std::string& code) { return code; })) {
    const std::int64_t after = ScalarOf(h.main, kept);
    Check(after == 0 || after == before);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static Harness harness;
  static const int pinned = [] {
    const char* chosen = std::getenv("YGZ_FUZZ_READER");
    return chosen ? std::atoi(chosen) % kReaderCount : -1;
  }();
  const auto reader = static_cast<Reader>(pinned >= 0 ? pinned : data[0] % kReaderCount);
  const auto variant = static_cast<std::uint8_t>(data[0] / kReaderCount);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (++harness.runs % 512 == 0) harness.ResetMain();
  g_reply = std::string(text);

  switch (reader) {
    case kLogin:
      RunLogin(harness, variant, text);
      break;
    case kFeed:
      RunFeed(harness, variant);
      break;
    case kContactCard:
      RunContactCard(harness);
      break;
    case kHistory:
      RunHistory(harness, text);
      break;
    case kPublish:
      RunPublish(harness);
      break;
    case kSearch:
      RunSearch(harness, variant);
      break;
    case kListing:
      RunListing(harness);
      break;
    case kDistance:
      RunDistance(harness, text);
      break;
    case kIdentity:
      RunIdentity(harness);
      break;
    case kSms:
      (void)ygz::SendSms(*harness.client, Request("20"));
      break;
    case kWeather:
      RunWeather(harness);
      break;
    case kMessages:
      RunMessages(harness, variant);
      break;
    case kAddressBook:
      RunAddressBook(harness, variant);
      break;
    case kExpress:
      (void)ygz::ReadTraceReply(0, text);
      break;
    case kEnvelope:
      (void)ygz::ParseEnvelopeBody(text);
      break;
    case kReaderCount:
      break;
  }
  return 0;
}
