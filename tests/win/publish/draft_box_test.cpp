// The draft box against ygz-service: a listing published while the service
// cannot be reached waits as a draft and goes out once, by the main
// window's timer 20, when the service answers again; the draft box window
// shows only the user's drafts and changes, sends and deletes them.
// Screenshot of the draft box.
#include <string>
#include <vector>

#include "board/feed_requests.h"
#include "board/ui/board_timers.h"
#include "board/ui/listing_board.h"
#include "controls/ui/background_tasks.h"
#include "controls/ui/gdiplus_include.h"
#include "controls/ui/png_image.h"
#include "controls/ui/win_text.h"
#include "publish/draft_box.h"
#include "publish/publish_flow.h"
#include "publish/publish_records.h"
#include "publish/structured_composer.h"
#include "publish/ui/draft_box_window.h"
#include "publish/ui/publish_form_controls.h"
#include "publish/ui/publish_features.h"
#include "publish/ui/structured_publish_window.h"
#include "publish.h"
#include "publish_history.h"
#include "publish_test_support.h"
#include "platform/wide_text.h"
#include "win/support/window_screenshot.h"

namespace {

using ygz::test::DialogAnswerer;
using ygz::test::PumpUntil;

// The user whose drafts the box shows and sends, and whose rows the history and draft queries
// select.
constexpr std::int64_t kDemo = 10001;
// A second user, whose draft must stay hidden from the box and untouched.
constexpr std::int64_t kWang = 10002;

class DraftBoxTest : public ygz::test::PublishTest {
 protected:
  // Builds a structured publication of steel from 郑州 to 上海 with the given remark and a mobile
  // number, each field marked chosen.
  static ygz::Publication Listing(const std::string& remark) {
    ygz::StructuredForm form;
    form.start = {"郑州", true};
    form.destination = {"上海", true};
    form.goodsType = {"钢材", true};
    form.remark = {remark, true};
    form.contacts.mobile = {"13903711234", true};
    return ygz::StructuredPublication(form);
  }
};

TEST_F(DraftBoxTest, ADraftWrittenOfflineGoesOutOnceWhenTheServiceAnswers) {
  ygz::ui::ListingBoardOptions options;
  options.feedTiming.pollIntervalMs = 300;
  options.screenWidth = 1024;
  ygz::ui::ListingBoard board(env_->App(), options);
  ASSERT_NE(board.Create(), nullptr);
  ygz::ui::ConnectPublishFeatures(board, env_->App());
  ASSERT_TRUE(PumpUntil([&] { return board.FeedList().GetItemCount() > 0; }));

  ygz::ui::StructuredPublishWindow window(env_->App(), env_->MainDb());
  ASSERT_NE(window.Create(board.Handle()), nullptr);
  // DialogAnswerer answers the message boxes these windows open on this thread and records their
  // texts, so the draft notice can be checked.
  DialogAnswerer answers(GetCurrentThreadId(), {window.Handle(), board.Handle()});
  ygz::PlacePick shanghai;
  shanghai.places.push_back({"上海", 3101});
  window.ApplyPlacePick(IDC_PUB_DESTINATION, shanghai);
  window.ApplyValuePick(IDC_PUB_GOODS_TYPE, "钢材");
  window.ApplyValuePick(IDC_PUB_REMARK, "草稿测试");
  // BM_SETCHECK sends no notification, so the IDC_PUB_MOBILE command is sent after it, as a click
  // would send it.
  SendMessageW(GetDlgItem(window.Handle(), IDC_PUB_MOBILE), BM_SETCHECK, BST_CHECKED, 0);
  Command(window.Handle(), IDC_PUB_MOBILE);
  // The preview text is kept so the listing can be counted in the feed later.
  const std::string content = window.PreviewText();

  // The service does not answer in time: the feed's time-outs take the
  // client offline, and the listing is kept without being sent.
  env_->Control("POST", "faults", R"({"kind":"delay","count":50,"delayMs":6000})");
  ASSERT_TRUE(PumpUntil([&] { return !env_->App().Online().Online(); }, 30000));
  Command(window.Handle(), IDOK);
  ASSERT_TRUE(PumpUntil([&] { return !window.Publishing() && answers.Texts().size() == 1; }, 60000));
  EXPECT_EQ(answers.Texts().front(), ygz::kDraftedText);
  // Exactly one draft row for demo, with divide '2'.
  EXPECT_EQ(Scalar("select count(*) from Draftbox where userid = 10001 and divide = '2'"), 1);

  // The service is back: the feed's next answer brings the client online and
  // timer 20 sends the draft.
  env_->Control("POST", "faults", R"({"kind":"none"})");
  ASSERT_TRUE(PumpUntil([&] { return Scalar("select count(*) from Draftbox") == 0; }, 30000));
  // The draft went out once: one history row of demo with a positive InfoId.
  EXPECT_EQ(Scalar("select count(*) from t_history where Userid = 10001 and InfoId > 0"), 1);
  // Another tick of timer 20 sends nothing more: a sending it started would
  // have ended by the end of the background work.
  PostMessageW(board.Handle(), WM_TIMER, ygz::ui::kTimerDrafts, 0);
  // Pumping, waiting for background work and pumping again lets any send the tick started finish
  // and post its result before the feed is counted.
  ASSERT_TRUE(ygz::test::PumpPosted());
  ygz::ui::WaitForBackgroundWork();
  ASSERT_TRUE(ygz::test::PumpPosted());
  EXPECT_EQ(FeedCount(content), 1);
}

TEST_F(DraftBoxTest, TheDraftBoxShowsChangesSendsAndDeletesTheUsersDrafts) {
  // Two drafts of demo written 60,000 ms apart and one of wang. The box must list only demo's two.
  ASSERT_TRUE(ygz::WriteDraft(env_->MainDb(), Listing("草稿一"), kDemo, "1", 1'765'000'000'000));
  ASSERT_TRUE(ygz::WriteDraft(env_->MainDb(), Listing("草稿二"), kDemo, "1", 1'765'000'060'000));
  ASSERT_TRUE(ygz::WriteDraft(env_->MainDb(), Listing("王的草稿"), kWang, "2", 1'765'000'000'000));
  ygz::ui::GdiplusSession gdiplus;
  ygz::ui::DraftScheduler scheduler(env_->App(), env_->MainDb());
  ygz::ui::DraftBoxWindow box(env_->App(), env_->MainDb(), scheduler);
  ASSERT_NE(box.Create(nullptr), nullptr);
  ShowWindow(box.Handle(), SW_SHOW);
  DialogAnswerer answers(GetCurrentThreadId(), {box.Handle()});
  ASSERT_EQ(box.RowCount(), 2);
  ASSERT_TRUE(ygz::test::SaveScreenshot(box.Handle(), "draft_box"));

  // The second draft, changed and sent.
  box.Choose(1);
  const std::string changed = "郑州->上海 有钢材 改过的草稿";
  ygz::ui::SetWindowTextUtf8(GetDlgItem(box.Handle(), IDC_DRAFT_TEXT), changed);
  Command(box.Handle(), IDC_DRAFT_SEND);
  ASSERT_TRUE(PumpUntil([&] { return !box.Sending() && box.RowCount() == 1; }));
  const auto sent = env_->Requests("4");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["content"].asString(), changed);
  EXPECT_EQ(sent[0]["startCity"].asString(), "4101");
  EXPECT_EQ(Scalar("select count(*) from t_history where Userid = 10001"), 1);

  // The first deleted after the question; wang's draft stays untouched.
  box.Choose(0);
  // Delete asks first. The answerer records the question, and only demo's chosen draft goes.
  Command(box.Handle(), IDC_DRAFT_DELETE);
  ASSERT_TRUE(PumpUntil([&] { return box.RowCount() == 0; }));
  EXPECT_EQ(answers.Texts(), std::vector<std::string>{"确定删除这条草稿？"});
  EXPECT_EQ(Scalar("select count(*) from Draftbox where userid = 10002"), 1);
  // Deleting sends nothing, so there is still only the one reqType 4 request.
  EXPECT_EQ(env_->Requests("4").size(), 1u);
}

TEST_F(DraftBoxTest, AWaitingDraftComesBackIntoItsWindowAndGoesOnceByHand) {
  ASSERT_TRUE(ygz::WriteDraft(env_->MainDb(), Listing("草稿一"), kDemo, "1", 1'765'000'000'000));
  // The later draft is made a vehicle listing with its own text, so the window can be seen
  // restoring that draft and not the earlier one.
  ygz::Publication latest = Listing("草稿二");
  latest.kind = ygz::ListingKind::Vehicle;
  latest.text = "郑州->上海 有9.6米平板车 草稿二 ";
  ASSERT_TRUE(ygz::WriteDraft(env_->MainDb(), latest, kDemo, "1", 1'765'000'060'000));
  ASSERT_TRUE(ygz::WriteDraft(env_->MainDb(), Listing("王的草稿"), kWang, "1", 1'765'000'000'000));

  ygz::ui::GdiplusSession gdiplus;
  ygz::ui::StructuredPublishWindow window(env_->App(), env_->MainDb());
  // A new publish window with drafts waiting must load demo's latest draft: its kind, its chosen
  // destination and the restored status.
  ASSERT_NE(window.Create(nullptr), nullptr);
  ShowWindow(window.Handle(), SW_SHOW);
  DialogAnswerer answers(GetCurrentThreadId(), {window.Handle()});
  EXPECT_EQ(window.Form().kind, ygz::ListingKind::Vehicle) << "the draft's kind";
  EXPECT_EQ(window.Form().destination.text, "上海");
  EXPECT_TRUE(window.Form().destination.chosen);
  EXPECT_EQ(ygz::ui::GetWindowTextUtf8(GetDlgItem(window.Handle(), IDC_PUB_STATUS)),
            ygz::ui::Narrow(ygz::ui::kDraftRestoredStatus));
  SendMessageW(GetDlgItem(window.Handle(), IDC_PUB_MOBILE), BM_SETCHECK, BST_CHECKED, 0);
  Command(window.Handle(), IDC_PUB_MOBILE);
  // The preview must keep the draft's text exactly, trailing space included, instead of composing
  // it again from the form.
  EXPECT_EQ(window.PreviewText(), "郑州->上海 有9.6米平板车 草稿二 ") << "the draft's text as it was kept";

  Command(window.Handle(), IDOK);
  ASSERT_TRUE(PumpUntil([&] { return !window.Publishing() && Scalar("select count(*) from t_history") == 1; }));
  const auto sent = env_->Requests("4");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["content"].asString(), "郑州->上海 有9.6米平板车 草稿二 ");
  // msgType 1 is sent for the vehicle kind, and no dialog is shown on success.
  EXPECT_EQ(sent[0]["msgType"].asString(), "1");
  EXPECT_TRUE(answers.Texts().empty());
  EXPECT_EQ(Scalar("select count(*) from Draftbox where userid = 10001 and content like '%草稿二%'"), 0);
  EXPECT_EQ(Scalar("select count(*) from Draftbox where userid = 10001 and content like '%草稿一%'"), 1)
      << "the other waiting draft stays";
  EXPECT_EQ(Scalar("select count(*) from Draftbox where userid = 10002"), 1);
}

TEST_F(DraftBoxTest, AListingOnItsWayIsRecordedOnceThoughItsWindowWasClosed) {
  auto window = std::make_unique<ygz::ui::StructuredPublishWindow>(env_->App(), env_->MainDb());
  ASSERT_NE(window->Create(nullptr), nullptr);
  ygz::PlacePick shanghai;
  shanghai.places.push_back({"上海", 3101});
  window->ApplyPlacePick(IDC_PUB_DESTINATION, shanghai);
  window->ApplyValuePick(IDC_PUB_GOODS_TYPE, "钢材");
  SendMessageW(GetDlgItem(window->Handle(), IDC_PUB_MOBILE), BM_SETCHECK, BST_CHECKED, 0);
  Command(window->Handle(), IDC_PUB_MOBILE);

  // One request held for 1.5 s keeps the publication on its way while the window is cancelled and
  // destroyed.
  env_->Control("POST", "faults", R"({"kind":"delay","count":1,"delayMs":1500})");
  Command(window->Handle(), IDOK);
  ASSERT_TRUE(window->Publishing());
  Command(window->Handle(), IDC_PUB_FONT);  // no template switch while the listing is on its way
  EXPECT_TRUE(window->Publishing());
  Command(window->Handle(), IDCANCEL);
  window.reset();

  // The publication finishes after its window is gone: it is recorded once in history with a
  // positive InfoId, sent once, and not left as a draft.
  ASSERT_TRUE(PumpUntil([&] { return Scalar("select count(*) from t_history where InfoId > 0") == 1; }, 30000));
  EXPECT_EQ(env_->Requests("4").size(), 1u);
  EXPECT_EQ(Scalar("select count(*) from Draftbox"), 0);
}

// The answer to a publication is lost, or comes after the client stopped
// waiting, once the service has stored the listing: one press makes one
// listing, and the draft waits for the user marked, never sent by itself.
TEST_F(DraftBoxTest, OnePressMakesOneListingWhenTheAnswerIsLostOrLate) {
  ygz::ui::DraftScheduler scheduler(env_->App(), env_->MainDb());
  // handled-drop and handled-late are faults where the answer is dropped or sent after 7 s. The
  // remark keeps the two cases' listings apart.
  const struct {
    const char* fault;
    const char* remark;
  } cases[] = {{R"({"kind":"handled-drop","count":1})", "断线"},
               {R"({"kind":"handled-late","count":1,"delayMs":7000})", "迟到"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    // Requests are cleared for each case, so the count of reqType 4 requests belongs to this case
    // alone.
    env_->Control("DELETE", "requests");
    auto window = std::make_unique<ygz::ui::StructuredPublishWindow>(env_->App(), env_->MainDb());
    ASSERT_NE(window->Create(nullptr), nullptr);
    DialogAnswerer answers(GetCurrentThreadId(), {window->Handle()});
    ygz::PlacePick shanghai;
    shanghai.places.push_back({"上海", 3101});
    window->ApplyPlacePick(IDC_PUB_DESTINATION, shanghai);
    window->ApplyValuePick(IDC_PUB_GOODS_TYPE, "钢材");
    window->ApplyValuePick(IDC_PUB_REMARK, c.remark);
    SendMessageW(GetDlgItem(window->Handle(), IDC_PUB_MOBILE), BM_SETCHECK, BST_CHECKED, 0);
    Command(window->Handle(), IDC_PUB_MOBILE);
    const std::string content = window->PreviewText();

    env_->Control("POST", "faults", c.fault);
    Command(window->Handle(), IDOK);
    ASSERT_TRUE(PumpUntil([&] { return !window->Publishing() && answers.Texts().size() == 1; }, 60000));
    EXPECT_EQ(answers.Texts().front(), ygz::kMaybePublishedText);
    EXPECT_EQ(env_->Requests("4").size(), 1u) << "sent once";
    EXPECT_EQ(FeedCount(content), 1);
    // The uncertain outcome is kept as a draft with divide '4'.
    EXPECT_EQ(Scalar("select count(*) from Draftbox where divide = '4'"), 1);

    // Online again, the scheduler does not send it a second time.
    scheduler.Tick();
    // Tick runs the scheduler's pass by hand. Waiting until it stops sending shows that it leaves
    // the divide '4' draft alone.
    ASSERT_TRUE(PumpUntil([&] { return !scheduler.Sending(); }));
    EXPECT_EQ(env_->Requests("4").size(), 1u);
    EXPECT_EQ(FeedCount(content), 1);
    window.reset();
    {
      // All drafts are deleted so the next case starts from an empty box.
      ygz::DraftboxTable drafts;
      ASSERT_TRUE(drafts.Open(env_->MainDb()));
      ASSERT_TRUE(drafts.ExeSQL("delete from Draftbox"));
    }
  }
}

}  // namespace
