// Lane alerts in the real main window against ygz-service: a load another
// account publishes on a ticked condition while the window is minimised
// gives one balloon over the tray icon; a click on it brings the window back
// with the condition's search in a tab.
#include <gtest/gtest.h>

#include <string>

#include <windows.h>

#include "base/clock.h"
#include "board/ui/board_messages.h"
#include "board/scroll_list_model.h"
#include "board/ui/listing_board.h"
#include "board_test_support.h"
#include "controls/ui/background_tasks.h"
#include "net/request_client.h"
#include "search/search_history.h"
#include "search/ui/lane_alerts.h"
#include "search/ui/search_features.h"
#include "search/ui/search_panel.h"

namespace {

using ygz::test::BoardEnvironment;
using ygz::test::PumpUntil;

constexpr int kSoonMs = 100;

class LaneAlertsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ygz::test::StartLoggedIn(env_));
    // Only the listings a test adds: the generator stands still.
    env_->Control("POST", "rate", R"({"rate": 0})");
    ygz::ui::ListingBoardOptions options;
    options.screenWidth = 1024;
    board_ = std::make_unique<ygz::ui::ListingBoard>(env_->App(), options);
    panel_ = ygz::ui::ConnectSearchFeatures(*board_, env_->App(), ygz::SearchTiming{300, 20, 20});
    alerts_ = std::make_unique<ygz::ui::LaneAlerts>(*board_, env_->App(), *panel_, clock_, kSoonMs);
    ASSERT_NE(board_->Create(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return board_->Tray().Shown(); }));
  }
  void TearDown() override {
    alerts_.reset();
    panel_.reset();
    board_.reset();
    ygz::ui::WaitForBackgroundWork();
    env_.reset();
  }

  // Count requests ("29") sent for this start city.
  int CountsFor(const std::string& startCity) {
    int found = 0;
    for (const Json::Value& request : env_->Requests("29")) {
      if (request["codition"]["startCity"] == startCity) ++found;
    }
    return found;
  }
  // A generated listing of this account from this city; its id.
  std::int32_t AddListing(const std::string& cityCode, int userId) {
    const Json::Value reply = env_->Control(
        "POST", "listings",
        R"({"cityCode": ")" + cityCode + R"(", "count": 1, "msgType": 2, "userID": )" + std::to_string(userId) + "}");
    return reply["ids"][0].asInt();
  }
  std::string ContentOf(std::int32_t id) {
    const ygz::UserSessionData session = env_->App().Session().Snapshot();
    Json::Value request(Json::objectValue);
    request["reqType"] = "15";
    request["userName"] = session.userName;
    request["userPwd"] = session.userPwd;
    request["currentId"] = id;
    Json::Value reply;
    EXPECT_EQ(env_->App().NewRequestClient()->SendRequest(request, reply), 0);
    return reply["result"]["content"].asString();
  }

  // The list holds a row of this listing.
  static bool Shows(const ygz::ScrollListModel& model, std::int32_t id) {
    const int reach = model.Count();
    for (int index = ygz::ScrollListModel::kFirstTopIndex - reach;
         index <= ygz::ScrollListModel::kFirstBottomIndex + reach; ++index) {
      if (model.FindRow(index) && model.GetItemData(index) == id) return true;
    }
    return false;
  }

  std::unique_ptr<BoardEnvironment> env_;
  ygz::ManualClock clock_{1'000'000};
  std::unique_ptr<ygz::ui::ListingBoard> board_;
  std::unique_ptr<ygz::ui::SearchPanel> panel_;
  std::unique_ptr<ygz::ui::LaneAlerts> alerts_;
};

TEST_F(LaneAlertsTest, ALoadOfAnotherAccountWhileMinimisedGivesOneBalloonWhoseClickOpensTheResults) {
  ygz::SearchHistory history(env_->MainDb());
  const auto watched = history.SaveCondition({"开封", "4102", "", ""}, "2026-12-14");
  const auto unticked = history.SaveCondition({"新乡", "4107", "", ""}, "2026-12-14");
  ASSERT_TRUE(watched && unticked);
  ASSERT_TRUE(history.SetConditionAlert(*watched, true));
  ShowWindow(board_->Handle(), SW_MINIMIZE);
  alerts_->Start();
  // Watching has begun: a count asked above the newest load it found.
  ASSERT_TRUE(PumpUntil([&] { return CountsFor("4102") > 0; }));
  EXPECT_EQ(CountsFor("4107"), 0) << "an unticked condition is not watched";
  EXPECT_EQ(panel_->Pool().RunningCount(), 0) << "watching takes no search tab";

  AddListing("4102", 10001);  // the user's own: no alert
  const std::int32_t other = AddListing("4102", 10002);
  AddListing("4107", 10002);
  ASSERT_TRUE(PumpUntil([&] { return board_->Tray().BalloonCount() > 0; }));
  // Later passes find nothing new: still one.
  const int counts = CountsFor("4102");
  ASSERT_TRUE(PumpUntil([&] { return CountsFor("4102") >= counts + 3; }));
  EXPECT_EQ(board_->Tray().BalloonCount(), 1);
  EXPECT_EQ(board_->Tray().LastBalloon().title, "路线提醒 [开封]");
  EXPECT_EQ(board_->Tray().LastBalloon().text, "新货源 1 条：" + ContentOf(other));
  EXPECT_TRUE(IsIconic(board_->Handle())) << "a balloon does not bring the window up by itself";
  EXPECT_EQ(panel_->Pool().RunningCount(), 0);

  SendMessageW(board_->Handle(), ygz::ui::kMsgTray, 0, NIN_BALLOONUSERCLICK);
  EXPECT_FALSE(IsIconic(board_->Handle()));
  EXPECT_TRUE(IsWindowVisible(board_->Handle()));
  ASSERT_EQ(panel_->Pool().RunningCount(), 1);
  const int tab = panel_->VisibleTab();
  EXPECT_TRUE(panel_->PanelOpen());
  EXPECT_EQ(panel_->Slot(tab)->Caption(), "[开封]");
  EXPECT_EQ(panel_->Slot(tab)->CityCodes(), "4102");
  ASSERT_TRUE(PumpUntil([&] { return Shows(board_->SearchList(tab).Model(), other); })) << "the new load in the results";
}

}  // namespace
