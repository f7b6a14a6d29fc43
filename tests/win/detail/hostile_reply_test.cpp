// The real windows answered by the stand-in's scripted reply with hostile
// values: numbers beyond every integer type, negative or just past 2^31,
// texts where numbers belong, arrays and objects where texts or numbers
// belong, texts longer than any member may be (as long as the control
// API takes). The program stays up, shows a clear message
// or nothing, and stores nothing the service did not say. No board runs
// here, so the planned reply is taken by the window's own request.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "contacts/address_book.h"
#include "controls/ui/win_text.h"
#include "detail/detail_requests.h"
#include "detail/ui/listing_detail_dialog.h"
#include "detail_dialogs.h"
#include "net/reply_reader.h"
#include "platform/wide_text.h"
#include "publish/publish_records.h"
#include "publish/ui/publish_history_dialog.h"
#include "publish_history.h"
#include "publish_test_support.h"

namespace {

using ygz::test::DialogAnswerer;
using ygz::test::PumpUntil;

// Plans hostile replies at the service's "faults" control and checks that the detail window and
// the publish history show only the expected messages, store nothing and stay usable. A planned
// reply is taken by the next request of any kind, so PlanReply has to come right before the
// command whose request should receive it, and ClearFaults removes any left over. Each case clears
// the request log, plans its reply, presses a button and pumps until the window is no longer busy,
// then drains posted messages so a message box shown late is counted too. PublishAtService and
// AddRow prepare a listing at the service and its local history row for the history tests.
constexpr std::int64_t kDemo = 10001;
constexpr std::int64_t kWang = 10002;

// One hostile reply and what the window must show for it (empty: nothing).
struct Case {
  // Passed to SCOPED_TRACE so a failing case is named.
  const char* name;
  std::string reply;
  std::vector<std::string> shown;
};

// 5 000 bytes of text, as a JSON string: over every member's bound.
std::string LongText() { return "\"" + std::string(5'000, 'x') + "\""; }

class HostileReplyTest : public ygz::test::PublishTest {
 protected:
  // The next endpoint request, whatever it is, gets this reply.
  void PlanReply(const std::string& reply) {
    // The reply is spliced into the body unparsed, so it must be valid JSON itself; a non-object
    // answer or an "error" member means the control refused the plan.
    const Json::Value planned =
        env_->Control("POST", "faults", R"({"kind": "reply", "count": 1, "reply": )" + reply + "}");
    ASSERT_TRUE(planned.isObject()) << reply.substr(0, 200);
    ASSERT_FALSE(planned.isMember("error")) << planned.toStyledString();
  }
  // Kind "none" with count 0 removes any reply still planned.
  void ClearFaults() { env_->Control("POST", "faults", R"({"kind": "none", "count": 0})"); }

  // Sends a "4" request straight through a request client, bypassing the windows; returns 0 when
  // sending fails or msgID is missing or not a valid int64, which callers catch by asserting an id
  // above 0.
  std::int64_t PublishAtService(const std::string& content) {
    const ygz::UserSessionData session = env_->App().Session().Snapshot();
    Json::Value request;
    request["reqType"] = "4";
    request["userName"] = session.userName;
    request["userPwd"] = session.userPwd;
    request["userID"] = static_cast<int>(kDemo);
    request["copyOfID"] = "";
    request["startCity"] = "4101";
    request["endCity"] = "3101";
    request["msgType"] = "2";
    request["content"] = content;
    request["contacts"] = "";
    request["phone"] = "13800000001";
    Json::Value reply;
    if (env_->App().NewRequestClient()->SendRequest(request, reply) != 0) return 0;
    return ygz::ReplyReader(reply).CheckedInt64("msgID").value_or(0);
  }

  // Writes the local history row for msgID with a fixed time, so the history dialog has exactly
  // one row to act on.
  void AddRow(std::int64_t msgID, const std::string& content) {
    ygz::Publication publication;
    publication.window = 1;
    publication.startName = "郑州";
    publication.destinationName = "上海";
    publication.historyContent = content;
    publication.contacts.mobile = {"13800000001", true};
    ASSERT_TRUE(ygz::WriteHistoryRecord(env_->MainDb(), publication, kDemo, msgID, 1'700'000'000'000));
  }

  std::unique_ptr<ygz::ui::PublishHistoryDialog> OpenHistory() {
    auto dialog = std::make_unique<ygz::ui::PublishHistoryDialog>(
        env_->App(), env_->MainDb(), &windows_,
        [this](const std::vector<std::int32_t>& ids) { dealt_.insert(dealt_.end(), ids.begin(), ids.end()); });
    EXPECT_NE(dialog->Create(nullptr), nullptr);
    ShowWindow(dialog->Handle(), SW_SHOW);
    return dialog;
  }

  static std::string Cell(const ygz::ui::PublishHistoryDialog& dialog, int row, int column) {
    wchar_t text[512] = {};
    // Reads at most 511 characters of the cell.
    ListView_GetItemText(GetDlgItem(dialog.Handle(), IDC_HIST_LIST), row, column, text, 512);
    return ygz::ui::Narrow(text);
  }

  // Presses a button of the history with the reply planned and waits until
  // the work has ended and any message box has been answered.
  void PressWithReply(ygz::ui::PublishHistoryDialog& dialog, int button, const Case& c, DialogAnswerer& answers) {
    answers.Clear();
    env_->Control("DELETE", "requests");
    PlanReply(c.reply);
    Command(dialog.Handle(), button);
    // Waits for the work to end and for at least as many boxes as the case expects.
    ASSERT_TRUE(PumpUntil([&] { return !dialog.Busy() && answers.Texts().size() >= c.shown.size(); }, 30000));
    // A message box the case does not expect would have shown meanwhile.
    ASSERT_TRUE(ygz::test::PumpPosted());
    EXPECT_EQ(answers.Texts(), c.shown);
  }

  ygz::ui::PublishWindows windows_;
  std::vector<std::int32_t> dealt_;
};

// A full contact card of wang's with one member replaced.
std::string Card(const std::string& member, const std::string& value) {
  // A complete card is built first and WithMember replaces one member with raw JSON, so each case
  // differs from a valid card in that member only.
  Json::Value card(Json::objectValue);
  card["responseType"] = 26;
  card["responseState"] = 0;
  card["state"] = 1;
  card["friendId"] = static_cast<Json::Int64>(kWang);
  card["trueName"] = "王立新";
  card["company"] = "洛阳立新物流";
  card["mobile"] = "13803790002";
  card["phone"] = "0379-63210000";
  for (const char* text : {"fax", "email", "url", "detailAddr", "ctype", "other"}) card[text] = "";
  card["nowLocation"] = "4103";
  return ygz::test::WithMember(card.toStyledString(), member, value);
}

TEST_F(HostileReplyTest, ContactCardWithHostileMembersAddsNobodyAndTheDetailStaysUsable) {
  const Json::Value added =
      env_->Control("POST", "listings", R"({"cityCode": "4101", "msgType": 2, "state": 1, "count": 1, "userID": 10002})");
  auto listing =
      ygz::FetchListing(*env_->App().NewRequestClient(), env_->App().Session().Snapshot(), added["ids"][0].asInt());
  ASSERT_TRUE(listing.has_value());
  ygz::ui::ListingDetailDialog dialog(env_->App(), env_->MainDb(), *listing);
  HWND window = dialog.Create(nullptr);
  ShowWindow(window, SW_SHOW);
  DialogAnswerer answers(GetCurrentThreadId(), {window});
  // Answers any box with IDCANCEL, including the address book that opens after a successful add.
  answers.Answer(IDCANCEL);

  // An empty shown list means the window must raise no message for that card.
  const std::vector<Case> cases = {
      {"region code 1e19", Card("nowLocation", "1e19"), {}},
      {"region code 2^63", Card("nowLocation", "9223372036854775808"), {}},
      {"region code an object", Card("nowLocation", R"({"code": 4103})"), {}},
      {"publisher id 1e19", Card("friendId", "1e19"), {}},
      {"name an array", Card("trueName", R"(["王立新"])"), {}},
      {"name of 5 000 bytes", Card("trueName", LongText()), {}},
      {"state 1e19", Card("state", "1e19"), {}},
      {"state -1", Card("state", "-1"), {}},
      {"state a text", Card("state", R"("1")"), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answers.Clear();
    env_->Control("DELETE", "requests");
    PlanReply(c.reply);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_DETAIL_ADD_CONTACT, BN_CLICKED), 0);
    ASSERT_TRUE(PumpUntil([&] { return !dialog.Busy(); }, 30000));
    ASSERT_TRUE(ygz::test::PumpPosted());
    EXPECT_EQ(answers.Texts(), c.shown);
    // One card request per click: a card that is not understood is not asked for again.
    EXPECT_EQ(env_->Requests("26").size(), 1u) << "the card was asked for once";
    EXPECT_TRUE(env_->Requests("27").empty()) << "a card not understood is not saved at the service";
    EXPECT_TRUE(ygz::AddressBookStore(env_->MainDb(), kDemo).List()->empty());
    // After a refused card the add button is enabled again.
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, IDC_DETAIL_ADD_CONTACT)));
  }

  // The same window afterwards, with the real card: the publisher is added.
  ClearFaults();
  answers.Clear();
  SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_DETAIL_ADD_CONTACT, BN_CLICKED), 0);
  ASSERT_TRUE(PumpUntil([&] { return !dialog.Busy() && !answers.Texts().empty(); }, 30000));
  const auto contacts = ygz::AddressBookStore(env_->MainDb(), kDemo).List();
  ASSERT_TRUE(contacts.has_value());
  ASSERT_EQ(contacts->size(), 1u);
  EXPECT_EQ(contacts->front().friendId, kWang);
}

// A "13" reply of one member.
std::string Operated(const std::string& isSucceed) {
  // The member's value is spliced in unquoted, so callers pass raw JSON.
  return R"({"responseType": 13, "responseState": 0, "isSucceed": )" + isSucceed + "}";
}

TEST_F(HostileReplyTest, DealWithHostileIsSucceedLeavesTheRowUndealt) {
  const std::int64_t id = PublishAtService("敌意回复 成交");
  ASSERT_GT(id, 0);
  AddRow(id, "敌意回复 成交");
  const std::string dealState = "select DealState from t_history where InfoId = " + std::to_string(id);
  // The deal state before any press, which every hostile reply must leave unchanged.
  const std::int64_t undealt = Scalar(dealState);
  auto dialog = OpenHistory();
  DialogAnswerer answers(GetCurrentThreadId(), {dialog->Handle()});
  // Every hostile or missing isSucceed gives the same network error message.
  const std::vector<std::string> failed = {"网络错误，请重试"};
  const std::vector<Case> cases = {
      {"1e19", Operated("1e19"), failed},
      {"2^63", Operated("9223372036854775808"), failed},
      {"2^31 + a little", Operated("3000000000"), failed},
      {"a text", Operated(R"("1")"), failed},
      {"an array", Operated("[1]"), failed},
      {"an object", Operated(R"({"isSucceed": 1})"), failed},
      {"missing", R"({"responseType": 13, "responseState": 0})", failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Row 0 is ticked again before each press.
    dialog->TickRows({0});
    PressWithReply(*dialog, IDC_HIST_DEAL, c, answers);
    EXPECT_EQ(env_->Requests("13").size(), 1u);
    // Column 2 of the row still shows the undealt text.
    EXPECT_EQ(Cell(*dialog, 0, 2), "未成交");
    EXPECT_EQ(Scalar(dealState), undealt);
    EXPECT_TRUE(dealt_.empty()) << "the feed is not told of a deal the service did not confirm";
  }
  // Planned replies only: the service never heard of a deal.
  Json::Value request;
  request["reqType"] = "15";
  request["userName"] = env_->App().Session().Snapshot().userName;
  request["userPwd"] = env_->App().Session().Snapshot().userPwd;
  request["currentId"] = static_cast<Json::Int64>(id);
  Json::Value reply;
  ASSERT_EQ(env_->App().NewRequestClient()->SendRequest(request, reply), 0);
  EXPECT_EQ(ygz::ReplyReader(reply)["result"].CheckedInt("state"), 1);
}

// An "18" reply.
std::string Republished(const std::string& state, const std::string& message = R"("")") {
  // The state and message are spliced in unquoted, so callers pass raw JSON; the message defaults
  // to an empty JSON string.
  return R"({"responseType": 18, "responseState": 0, "state": )" + state + R"(, "message": )" + message + "}";
}

TEST_F(HostileReplyTest, RepublishWithHostileStateClaimsNoSuccess) {
  const std::int64_t id = PublishAtService("敌意回复 重发");
  ASSERT_GT(id, 0);
  AddRow(id, "敌意回复 重发");
  auto dialog = OpenHistory();
  DialogAnswerer answers(GetCurrentThreadId(), {dialog->Handle()});
  // Only the last case shows a message: a reason that is usable text is shown even with a hostile
  // state, while an array or an over-long reason shows nothing.
  const std::vector<Case> cases = {
      {"2^31 + a little", Republished("3000000000"), {}},
      {"1e19", Republished("1e19"), {}},
      {"-1", Republished("-1"), {}},
      {"2^63", Republished("9223372036854775808"), {}},
      {"a text", Republished(R"("1")"), {}},
      {"an array", Republished("[1]"), {}},
      {"an object", Republished(R"({"state": 1})"), {}},
      {"reason an array", Republished("0", R"(["拒绝"])"), {}},
      {"reason of 5 000 bytes", Republished("0", LongText()), {}},
      {"a reason with a hostile state", Republished("1e19", R"("今日发布已达上限")"), {"今日发布已达上限"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialog->TickRows({0});
    PressWithReply(*dialog, IDC_HIST_PUBLISH, c, answers);
    EXPECT_EQ(env_->Requests("18").size(), 1u);
    // No case adds a history row or marks the existing one dealt.
    EXPECT_EQ(dialog->RowCount(), 1);
    EXPECT_EQ(Cell(*dialog, 0, 2), "未成交");
  }
  // After all cases the local history still holds the one row.
  EXPECT_EQ(Scalar("select count(*) from t_history"), 1);
}

}  // namespace
