// The re-publishing manager against ygz-service with the application's
// clock injected: a job of two sendings a minute apart is sent at 60 s and
// 120 s and then leaves the list; "删除" and "全部停止" stop jobs at once.
// Screenshot of the manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "app/republish_thread.h"
#include "board_test_support.h"
#include "controls/ui/background_tasks.h"
#include "controls/ui/gdiplus_include.h"
#include "controls/ui/png_image.h"
#include "platform/wide_text.h"
#include "publish/ui/republish_manager.h"
#include "publish_history.h"
#include "win/support/message_pump.h"
#include "win/support/window_screenshot.h"

namespace {

using ygz::test::DialogAnswerer;
using ygz::test::PumpUntil;

class RepublishManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto port = ygz::test::ServicePort();
    ASSERT_TRUE(port) << "no ygz-service fixture: ctest starts it (service_start) from the host build";
    // The environment gets clock_, so the application's republish timing reads the manual clock,
    // and time moves only when the test calls Advance.
    env_ = std::make_unique<ygz::test::BoardEnvironment>(*port, clock_);
    ASSERT_TRUE(env_->LoggedIn());
    // The thread's sender discards both the reply and the result, so a failed sending does not
    // show here and only the service's request log tells what went out.
    thread_ = std::make_unique<ygz::RepublishThread>(env_->App().Republish(), [this](const Json::Value& request) {
      Json::Value reply;
      (void)env_->App().NewRequestClient()->SendRequest(request, reply);
    });
    thread_->Start();
    env_->Control("DELETE", "requests");
  }
  void TearDown() override {
    // The thread is stopped before env_ is reset because its sender lambda reaches the application
    // through env_.
    if (thread_) thread_->Stop();
    ygz::ui::WaitForBackgroundWork();
    env_.reset();
  }

  // A listing of demo's at the service and the request that re-publishes it.
  Json::Value Published(const std::string& content) {
    const ygz::UserSessionData session = env_->App().Session().Snapshot();
    Json::Value request;
    request["reqType"] = "4";
    request["userName"] = session.userName;
    request["userPwd"] = session.userPwd;
    request["userID"] = 10001;
    request["copyOfID"] = "";
    request["startCity"] = "4101";
    request["endCity"] = "3101";
    request["msgType"] = "2";
    request["content"] = content;
    request["contacts"] = "";
    request["phone"] = "13903711234";
    Json::Value reply;
    EXPECT_EQ(env_->App().NewRequestClient()->SendRequest(request, reply), 0);
    // The returned request carries the listing's msgID as copyOfID, which makes it a
    // re-publication; the first publication went with copyOfID "" and so never counts in Resent.
    request["copyOfID"] = std::to_string(reply["msgID"].asInt64());
    return request;
  }

  // One pass of the queue, run here as the thread runs its passes: the
  // sendings it would make (none when nothing is due).
  int SendingsOfAPass() {
    int sendings = 0;
    // The callback only counts, so a pass run here sends nothing to the service.
    env_->App().Republish().RunPass([&sendings](const Json::Value&) { ++sendings; });
    return sendings;
  }

  std::size_t Resent() {
    std::size_t count = 0;
    // Only type-4 requests with a non-empty copyOfID count, which leaves out the publications made
    // by Published.
    for (const Json::Value& r : env_->Requests("4")) count += !r["copyOfID"].asString().empty();
    return count;
  }

  static std::string Cell(const ygz::ui::RepublishManager& manager, int row, int column) {
    wchar_t text[256] = {};
    ListView_GetItemText(GetDlgItem(manager.Handle(), IDC_REPUB_LIST), row, column, text, 256);
    return ygz::ui::Narrow(text);
  }

  static void Command(HWND dialog, int id) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
  }

  // Milliseconds since the epoch.
  ygz::ManualClock clock_{1'700'000'000'000};
  std::unique_ptr<ygz::test::BoardEnvironment> env_;
  std::unique_ptr<ygz::RepublishThread> thread_;
};

TEST_F(RepublishManagerTest, AJobIsResentAtEachIntervalThenLeavesTheList) {
  ygz::ui::GdiplusSession gdiplus;
  // Count 2 and interval 1 minute, shown below as "2次" and "1分钟"; the second job is 3 sendings
  // every 60 minutes.
  env_->App().AddRepublishJob(Published("自动重发 两次"), 2, 1);
  env_->App().AddRepublishJob(Published("自动重发 六十分钟"), 3, 60);
  // This clears the two publications from the log, so Requests("4")[0] at the end is the first
  // re-sending.
  env_->Control("DELETE", "requests");
  ygz::ui::RepublishManager manager(env_->App());
  ASSERT_NE(manager.Create(nullptr), nullptr);
  ShowWindow(manager.Handle(), SW_SHOW);
  ASSERT_EQ(manager.RowCount(), 2);
  EXPECT_EQ(Cell(manager, 0, 1), "自动重发 两次");
  EXPECT_EQ(Cell(manager, 0, 2), "1分钟");
  EXPECT_EQ(Cell(manager, 0, 3), "2次");
  EXPECT_EQ(Cell(manager, 1, 2), "60分钟");
  ASSERT_TRUE(ygz::test::SaveScreenshot(manager.Handle(), "republish_manager"));

  // At the starting time no interval has passed, so nothing is due.
  EXPECT_EQ(SendingsOfAPass(), 0) << "nothing before the interval";
  EXPECT_EQ(Resent(), 0u);
  clock_.Advance(60'000);
  // The background thread makes the sending, so the test pumps until the service has logged it.
  ASSERT_TRUE(PumpUntil([&] { return Resent() == 1; }));
  manager.Refresh();
  EXPECT_EQ(Cell(manager, 0, 3), "1次");
  clock_.Advance(60'000);
  ASSERT_TRUE(PumpUntil([&] { return Resent() == 2; }));
  manager.Refresh();
  // After its second sending the two-sending job leaves the list; the 60-minute job stays.
  ASSERT_EQ(manager.RowCount(), 1);
  EXPECT_EQ(Cell(manager, 0, 1), "自动重发 六十分钟");
  const auto resent = env_->Requests("4");
  EXPECT_EQ(resent[0]["content"].asString(), "自动重发 两次");
  EXPECT_EQ(resent[0]["copyOfID"], resent[1]["copyOfID"]);
  // At 120 s the 60-minute job is not yet due and the finished job sends no more.
  EXPECT_EQ(SendingsOfAPass(), 0) << "no third sending";
  EXPECT_EQ(Resent(), 2u);
}

TEST_F(RepublishManagerTest, StoppingRemovesJobsAtOnce) {
  const Json::Value request = Published("停止测试");
  env_->App().AddRepublishJob(request, 5, 5);
  // Two jobs share one request but have different intervals (5 and 10 minutes).
  env_->App().AddRepublishJob(request, 5, 10);  // the same listing twice
  env_->App().AddRepublishJob(Published("停止测试二"), 5, 5);
  ygz::ui::RepublishManager manager(env_->App());
  ASSERT_NE(manager.Create(nullptr), nullptr);
  DialogAnswerer answers(GetCurrentThreadId(), {manager.Handle()});
  // Only row 1, the 10-minute job, is ticked; the delete removes just that one and asks nothing,
  // since the answerer later holds only the stop-all question.
  manager.TickRow(1, true);
  Command(manager.Handle(), IDC_REPUB_DELETE);
  ASSERT_EQ(manager.RowCount(), 2);
  EXPECT_EQ(Cell(manager, 0, 2), "5分钟") << "the other job of the listing stays";
  EXPECT_EQ(env_->App().RepublishJobCount(), 2u);

  Command(manager.Handle(), IDC_REPUB_STOP_ALL);
  ASSERT_TRUE(PumpUntil([&] { return manager.RowCount() == 0; }));
  EXPECT_EQ(answers.Texts(), std::vector<std::string>{"确定停止全部自动重发？"});
  EXPECT_EQ(env_->App().RepublishJobCount(), 0u);
  // Ten minutes passes both intervals, so any job left would be due.
  clock_.Advance(10 * 60'000);
  EXPECT_EQ(SendingsOfAPass(), 0);
  EXPECT_EQ(Resent(), 0u);
}

}  // namespace
