// The publishing history against ygz-service: only the user's own rows,
// newest first; "发布" publishes ticked rows again in one "18"; "设为成交"
// and "信息删除" send "13" and change the rows once the service agreed;
// another user's listing id changes nothing; "历史使用" hands a row to
// window 1, which opens filled from it. Screenshot of the dialog.
#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "board/feed_requests.h"
#include "board/ui/listing_board.h"
#include "controls/ui/gdiplus_include.h"
#include "controls/ui/png_image.h"
#include "controls/ui/win_text.h"
#include "detail_dialogs.h"
#include "platform/wide_text.h"
#include "publish.h"
#include "publish/publish_records.h"
#include "publish/ui/publish_history_dialog.h"
#include "publish/ui/structured_publish_window.h"
#include "publish_history.h"
#include "publish_test_support.h"
#include "win/support/window_screenshot.h"

namespace {

using ygz::test::DialogAnswerer;
using ygz::test::PumpUntil;
using ygz::ui::PublishHistoryDialog;

// The session's user and another user.
constexpr std::int64_t kDemo = 10001;
constexpr std::int64_t kWang = 10002;

// Fixture for the history dialog; board_ is set only while a test has a board.
class PublishHistoryTest : public ygz::test::PublishTest {
 protected:
  // A listing of demo's at the service; its id.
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
    return reply["msgID"].asInt64();
  }

  // A history row of user for listing msgID; returns its local id.
  std::int64_t AddRow(std::int64_t user, std::int64_t msgID, const std::string& content, int window = 1) {
    ygz::Publication publication;
    publication.window = window;
    publication.startName = "郑州";
    publication.destinationName = "上海";
    publication.historyContent = content;
    publication.contacts.mobile = {"13800000001", true};
    const std::int64_t now = 1'700'000'000'000 + ++rows_ * 60'000;
    EXPECT_TRUE(ygz::WriteHistoryRecord(env_->MainDb(), publication, user, msgID, now));
    return Scalar("select max(ID) from t_history");
  }

  // The listing as the service has it ("state" 2 dealt); null when gone.
  Json::Value Listing(std::int64_t id) {
    const ygz::UserSessionData session = env_->App().Session().Snapshot();
    Json::Value request;
    request["reqType"] = "15";
    request["userName"] = session.userName;
    request["userPwd"] = session.userPwd;
    request["currentId"] = static_cast<Json::Int64>(id);
    Json::Value reply;
    if (env_->App().NewRequestClient()->SendRequest(request, reply) != 0) return Json::Value("no answer");
    return reply["result"];
  }

  std::unique_ptr<PublishHistoryDialog> Open() {
    // The dialog reports dealt listing ids through this callback; they are recorded and, when a
    // board exists, marked in its feed.
    auto dialog = std::make_unique<PublishHistoryDialog>(
        env_->App(), env_->MainDb(), &windows_,
        [this](const std::vector<std::int32_t>& ids) {
          dealtInFeed_.insert(dealtInFeed_.end(), ids.begin(), ids.end());
          if (board_) board_->MarkDealt(ids);
        });
    EXPECT_NE(dialog->Create(nullptr), nullptr);
    ShowWindow(dialog->Handle(), SW_SHOW);
    UpdateWindow(dialog->Handle());
    return dialog;
  }

  // Reads up to 511 characters of one cell.
  static std::string Cell(const PublishHistoryDialog& dialog, int row, int column) {
    wchar_t text[512] = {};
    ListView_GetItemText(GetDlgItem(dialog.Handle(), IDC_HIST_LIST), row, column, text, 512);
    return ygz::ui::Narrow(text);
  }

  // Presses a button and waits until the dialog's request has finished.
  void Press(PublishHistoryDialog& dialog, int id) {
    Command(dialog.Handle(), id);
    ASSERT_TRUE(PumpUntil([&] { return !dialog.Busy(); }));
  }

  // Raw SQL on t_history, used to set up states the dialog cannot make.
  void Exec(const std::string& sql) {
    ygz::HistoryTable table;
    ASSERT_TRUE(table.Open(env_->MainDb()));
    ASSERT_TRUE(table.ExeSQL(sql));
  }

  // Listings of the newest feed page with this content.
  int FeedCount(const std::string& content) {
    // Asks for the newest feed page; -1 when the request fails.
    Json::Value request = ygz::FeedRefreshRequest(env_->App().Session().Snapshot(), "0", -1);
    Json::Value reply;
    if (env_->App().NewRequestClient()->SendRequest(request, reply) != 0) return -1;
    int count = 0;
    for (const Json::Value& listing : reply["msg"]["result"]) count += listing["content"].asString() == content;
    return count;
  }

  // The feed row of a listing; -1 when the feed does not show it.
  int FeedRow(std::int64_t id) {
    // Searches the feed rows for the listing id kept as item data.
    for (int row = 0; row < board_->FeedList().GetItemCount(); ++row) {
      if (board_->FeedList().GetItemData(row) == static_cast<std::int32_t>(id)) return row;
    }
    return -1;
  }

  int rows_ = 0;
  // Read by the dialog's callback, so it must be cleared before the board it points to is gone.
  ygz::ui::ListingBoard* board_ = nullptr;
  ygz::ui::PublishWindows windows_;
  std::vector<std::int32_t> dealtInFeed_;
};

TEST_F(PublishHistoryTest, ListsOnlyTheUsersRowsNewestFirst) {
  // Windows 1, 2 and 3, one row each.
  for (int i = 0; i < 3; ++i) AddRow(kDemo, 900 + i, "历史行" + std::to_string(i), i + 1);
  AddRow(kWang, 990, "王的记录");
  auto dialog = Open();
  // Only demo's three rows; wang's row is left out.
  ASSERT_EQ(dialog->RowCount(), 3);
  EXPECT_EQ(ygz::ui::GetWindowTextUtf8(GetDlgItem(dialog->Handle(), IDC_HIST_LABEL)),
            "历史记录（共3条）");
  // Row 0 is the newest row, written last.
  EXPECT_EQ(Cell(*dialog, 0, 1), "历史行2");
  EXPECT_EQ(Cell(*dialog, 0, 2), "未成交");
  // Only the length is compared, so the clock does not matter: a time without seconds.
  EXPECT_EQ(Cell(*dialog, 0, 3).size(), std::string("2023-11-15 06:16").size());  // no seconds
  // The window that wrote the row, as 发布 plus its number.
  EXPECT_EQ(Cell(*dialog, 0, 4), "发布3");
  EXPECT_EQ(Cell(*dialog, 2, 4), "发布1");

  // "全选" ticks all, then unticks all.
  Command(dialog->Handle(), IDC_HIST_SELECT_ALL);
  EXPECT_EQ(dialog->TickedRows().size(), 3u);
  // 全选 toggles: the second press unticks all.
  Command(dialog->Handle(), IDC_HIST_SELECT_ALL);
  EXPECT_TRUE(dialog->TickedRows().empty());
}

TEST_F(PublishHistoryTest, DoubleClickShowsTheRecordInTheShortView) {
  AddRow(kDemo, 901, "双击看记录");
  AddRow(kDemo, 902, "另一条");
  auto dialog = Open();
  HWND list = GetDlgItem(dialog->Handle(), IDC_HIST_LIST);
  // Everything is ticked first, so the double-click must leave only its own row ticked.
  Command(dialog->Handle(), IDC_HIST_SELECT_ALL);
  RECT row{};
  ASSERT_TRUE(ListView_GetItemRect(list, 1, &row, LVIR_BOUNDS));
  DialogAnswerer answers(GetCurrentThreadId(), {dialog->Handle()});
  // The short view is closed by its own close button.
  answers.Answer(IDC_SUMMARY_CLOSE);
  // Posted rather than sent, so the pump below runs it while the answerer is ready; x is 80 pixels
  // into row 1.
  PostMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(row.left + 80, (row.top + row.bottom) / 2));
  ASSERT_TRUE(PumpUntil([&] { return !answers.Texts().empty(); }));
  EXPECT_NE(answers.Texts()[0].find("13800000001"), std::string::npos) << answers.Texts()[0];
  EXPECT_EQ(dialog->TickedRows(), std::vector<int>{1}) << "the record alone is ticked";
}

TEST_F(PublishHistoryTest, PublishesTickedRowsAgainInOneRequest) {
  const std::int64_t first = PublishAtService("重发甲 钢材30吨");
  const std::int64_t second = PublishAtService("重发乙 煤炭20吨");
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  AddRow(kDemo, first, "重发甲 钢材30吨");
  AddRow(kDemo, second, "重发乙 煤炭20吨", 2);
  // Nine extra rows, newer than both, give eleven rows: the extras fill rows 0 to 8, 乙 is row 9
  // and 甲 row 10.
  for (int i = 0; i < 9; ++i) AddRow(kDemo, first, "多余" + std::to_string(i));
  auto dialog = Open();
  DialogAnswerer answers(GetCurrentThreadId(), {dialog->Handle()});

  // Refusals send nothing: none ticked, eleven ticked.
  Press(*dialog, IDC_HIST_PUBLISH);
  // Eleven ticked: one over the limit of ten.
  dialog->TickRows({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  Press(*dialog, IDC_HIST_PUBLISH);
  ASSERT_TRUE(PumpUntil([&] { return answers.Texts().size() == 2; }));
  EXPECT_EQ(answers.Texts(), (std::vector<std::string>{"请选择一条信息", "最多只能选择重发十条信息"}));
  EXPECT_TRUE(env_->Requests("18").empty());

  answers.Clear();
  dialog->TickRows({9, 10});  // the two oldest: 甲 and 乙
  Press(*dialog, IDC_HIST_PUBLISH);
  ASSERT_TRUE(PumpUntil([&] { return answers.Texts().size() == 1; }));
  EXPECT_EQ(answers.Texts().front(), "发布成功");
  const auto sent = env_->Requests("18");
  ASSERT_EQ(sent.size(), 1u);
  const Json::Value& records = sent.front()["record"];
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(sent.front()["userID"].asInt(), kDemo);
  // The rows in list order: 乙 (window 2, the session's city) first.
  EXPECT_EQ(records[0]["copyOfID"].asString(), std::to_string(second));
  // 乙 was written by window 2 and goes out with the session's city; 甲 from window 1 goes out with
  // 4101 and no end city.
  EXPECT_EQ(records[0]["startCity"].asString(), env_->App().Session().Snapshot().cityID);
  EXPECT_EQ(records[1]["copyOfID"].asString(), std::to_string(first));
  EXPECT_EQ(records[1]["startCity"].asString(), "4101");
  EXPECT_EQ(records[1]["endCity"].asString(), "");
  EXPECT_EQ(records[1]["content"].asString(), "重发甲 钢材30吨");
  // A new listing for each in the feed; the history is unchanged.
  EXPECT_EQ(FeedCount("重发甲 钢材30吨"), 2);
  EXPECT_EQ(FeedCount("重发乙 煤炭20吨"), 2);
  EXPECT_EQ(dialog->RowCount(), 11);

  // A dealt row is not published again.
  answers.Clear();
  // Clears the service's request log, so the check below sees only this press.
  env_->Control("DELETE", "requests");
  // 多余0 is the oldest extra, row 8.
  Exec("update t_history set DealState = 2 where Content = '多余0'");
  dialog->TickRows({8, 9});
  Press(*dialog, IDC_HIST_PUBLISH);
  ASSERT_TRUE(PumpUntil([&] { return answers.Texts().size() == 1; }));
  EXPECT_EQ(answers.Texts().front(), "已成交的记录不能再次发布");
  EXPECT_TRUE(env_->Requests("18").empty());
}

TEST_F(PublishHistoryTest, DealAndDeleteTellTheServiceThenChangeTheRows) {
  ygz::ui::ListingBoardOptions options;
  options.feedTiming.pollIntervalMs = 300;
  options.screenWidth = 1024;
  ygz::ui::ListingBoard board(env_->App(), options);
  ASSERT_NE(board.Create(), nullptr);
  board_ = &board;
  const std::int64_t dealt = PublishAtService("成交测试 钢材");
  const std::int64_t gone = PublishAtService("删除测试 钢材");
  // Waits until the feed shows the listing, so its row can be read after the deal.
  ASSERT_TRUE(PumpUntil([&] { return FeedRow(dealt) >= 0; }));
  AddRow(kDemo, dealt, "成交测试 钢材");
  AddRow(kDemo, gone, "删除测试 钢材");
  Json::Value job;
  job["copyOfID"] = std::to_string(dealt);
  // A re-publishing job for the dealt listing; dealing must remove it.
  env_->App().AddRepublishJob(job, 5, 5);
  const std::size_t jobs = env_->App().RepublishJobCount();
  ygz::ui::GdiplusSession gdiplus;
  auto dialog = Open();
  ASSERT_TRUE(ygz::test::SaveScreenshot(dialog->Handle(), "publish_history"));
  DialogAnswerer answers(GetCurrentThreadId(), {dialog->Handle(), board.Handle()});

  // Nothing ticked: both refuse without sending.
  Press(*dialog, IDC_HIST_DEAL);
  Press(*dialog, IDC_HIST_DELETE);
  ASSERT_TRUE(PumpUntil([&] { return answers.Texts().size() == 2; }));
  EXPECT_EQ(answers.Texts(), (std::vector<std::string>{"请选择一项内容", "请选择一项内容进行删除"}));
  EXPECT_TRUE(env_->Requests("13").empty());

  dialog->TickRows({1});  // the older row: 成交测试
  Press(*dialog, IDC_HIST_DEAL);
  auto sent = env_->Requests("13");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.front()["msgID"].asString(), std::to_string(dealt));
  // operate 2 marks dealt; deletion below sends 1.
  EXPECT_EQ(sent.front()["operate"].asInt(), 2);
  EXPECT_EQ(Cell(*dialog, 1, 2), "成交");
  // The row stays ticked after the deal.
  EXPECT_EQ(dialog->TickedRows(), std::vector<int>{1});
  EXPECT_EQ(Listing(dealt)["state"].asInt(), 2);
  EXPECT_EQ(dealtInFeed_, std::vector<std::int32_t>{static_cast<std::int32_t>(dealt)});
  // The feed row of the dealt listing shows the dealt icon.
  EXPECT_EQ(board.FeedList().Model().Rows()[static_cast<std::size_t>(FeedRow(dealt))].image2, 2) << "the dealt icon";
  EXPECT_EQ(env_->App().RepublishJobCount(), jobs - 1);

  // 删除 asks first: cancelled, nothing goes.
  dialog->TickRows({0});
  answers.Clear();
  // The confirmation is cancelled: no request goes and the row stays.
  answers.Answer(IDCANCEL);
  Press(*dialog, IDC_HIST_DELETE);
  EXPECT_EQ(answers.Texts(), std::vector<std::string>{"确定删除选中的1条信息吗？删除后不能恢复。"});
  EXPECT_EQ(env_->Requests("13").size(), 1u);
  EXPECT_EQ(dialog->RowCount(), 2);
  answers.Answer(IDOK);
  Press(*dialog, IDC_HIST_DELETE);
  sent = env_->Requests("13");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent.back()["operate"].asInt(), 1);
  EXPECT_EQ(dialog->RowCount(), 1);
  EXPECT_EQ(Cell(*dialog, 0, 1), "成交测试 钢材");
  EXPECT_TRUE(Listing(gone).isNull());
  // The local row is deleted only after the service removed the listing.
  EXPECT_EQ(Scalar("select count(*) from t_history where InfoId = " + std::to_string(gone)), 0);
  dialog.reset();
  // The dialog is gone first, then board_ is cleared before the board is destroyed.
  board_ = nullptr;
}

TEST_F(PublishHistoryTest, AnotherUsersListingIsNeverTouched) {
  // A listing of wang's made through the service's control endpoint.
  const Json::Value added = env_->Control("POST", "listings", R"({"cityCode": "4101", "count": 1, "userID": 10002})");
  const std::int64_t wangs = added["ids"][0].asInt64();
  ASSERT_GT(wangs, 0);
  // A row of demo's that names wang's listing (a tampered database).
  AddRow(kDemo, wangs, "不是我的");
  auto dialog = Open();
  DialogAnswerer answers(GetCurrentThreadId(), {dialog->Handle()});
  // Row 0 is ticked again before each action.
  for (int id : {IDC_HIST_DEAL, IDC_HIST_DELETE, IDC_HIST_PUBLISH}) {
    dialog->TickRows({0});
    Press(*dialog, id);
  }
  // Deal and delete get the service's refusal as a network error, delete after its confirmation;
  // publishing refuses locally.
  ASSERT_TRUE(PumpUntil([&] { return answers.Texts().size() == 4; }));
  EXPECT_EQ(answers.Texts()[0], "网络错误，请重试");
  EXPECT_EQ(answers.Texts()[1], "确定删除选中的1条信息吗？删除后不能恢复。");
  EXPECT_EQ(answers.Texts()[2], "网络错误，请重试");
  EXPECT_EQ(answers.Texts()[3], "不能重发他人的信息");
  // The listing is still in state 1, not dealt.
  EXPECT_EQ(Listing(wangs)["state"].asInt(), 1);
  EXPECT_EQ(dialog->RowCount(), 1);
  EXPECT_EQ(Cell(*dialog, 0, 2), "未成交");
}

TEST_F(PublishHistoryTest, TakingARowOpensWindowOneFilledFromIt) {
  const std::int64_t id = PublishAtService("历史使用 钢材");
  ygz::Publication publication;
  publication.kind = ygz::ListingKind::Vehicle;
  publication.startName = "郑州";
  publication.destinationName = "上海";
  publication.historyContent = "历史使用 钢材";
  publication.details.vehicleLength = "9.6";
  publication.details.vehicleType = "平板车";
  publication.details.goodsType = "钢材";
  publication.resend = {true, 10, 15};
  ASSERT_TRUE(ygz::WriteHistoryRecord(env_->MainDb(), publication, kDemo, id, 1'700'000'000'000));
  ygz::ui::GdiplusSession gdiplus;
  std::optional<ygz::HistoryPick> opened;
  // Window 1's opener in the shared registry, recording the row it is given.
  windows_.Register(1, [&](HWND, const ygz::HistoryPick* pick) { opened = *pick; });

  auto dialog = Open();
  DialogAnswerer answers(GetCurrentThreadId(), {dialog->Handle()});
  // Nothing ticked: a refusal, and the dialog stays open.
  Command(dialog->Handle(), IDC_HIST_TAKE);
  ASSERT_TRUE(PumpUntil([&] { return answers.Texts().size() == 1; }));
  EXPECT_EQ(answers.Texts().front(), "请选择一条信息");
  dialog->TickRows({0});
  // With a row ticked the dialog ends with IDOK and holds the row.
  Command(dialog->Handle(), IDC_HIST_TAKE);
  ASSERT_TRUE(dialog->Ended());
  EXPECT_EQ(dialog->Result(), IDOK);
  ASSERT_TRUE(dialog->Pick());
  EXPECT_EQ(dialog->Pick()->InfoId, id);

  // Window 1's "历史记录" with the chooser: it ends as if cancelled, holding the row.
  windows_.SetHistoryChooser([&](HWND) { return dialog->Pick(); });
  ygz::ui::StructuredPublishWindow window(env_->App(), env_->MainDb(), {}, &windows_);
  ASSERT_NE(window.Create(nullptr), nullptr);
  Command(window.Handle(), IDC_PUB_HISTORY);
  ASSERT_TRUE(window.Ended());
  // The window ends as if cancelled, while Taken() holds the row.
  EXPECT_EQ(window.Result(), IDCANCEL);
  ASSERT_TRUE(window.Taken());

  // Opened with the row: the vehicle tab, its fields and the re-publishing choice.
  ygz::ui::StructuredPublishWindow filled(env_->App(), env_->MainDb(), {}, &windows_, *window.Taken());
  ASSERT_NE(filled.Create(nullptr), nullptr);
  ShowWindow(filled.Handle(), SW_SHOW);
  UpdateWindow(filled.Handle());
  EXPECT_EQ(filled.Form().kind, ygz::ListingKind::Vehicle);
  EXPECT_EQ(filled.Form().destination.text, "上海");
  EXPECT_TRUE(filled.Form().destination.chosen);
  EXPECT_EQ(filled.Form().vehicleType.text, "平板车");
  EXPECT_EQ(filled.Form().goodsType.text, "钢材");
  EXPECT_TRUE(filled.Form().resend.ticked);
  EXPECT_EQ(filled.Form().resend.intervalMinutes, 10);
  EXPECT_EQ(filled.Form().resend.count, 15);
  EXPECT_NE(filled.PreviewText().find("平板车"), std::string::npos);
  ASSERT_TRUE(ygz::test::SaveScreenshot(filled.Handle(), "publish_from_history"));
}

}  // namespace
