// Where the tool bar puts its buttons, the overflow menu and the more- and
// customise-buttons.
#include <algorithm>

#include <gtest/gtest.h>

#include "board_command_ids.h"
#include "board/feature_names.h"
#include "board/tool_bar_plan.h"

namespace {

std::vector<int> Commands(const ygz::ToolBarPlan& plan) {
  std::vector<int> commands;
  for (const auto& button : plan.buttons) commands.push_back(button.tool->command);
  return commands;
}

TEST(ToolBarPlan, SixToolsWithRoomForFour) {
  const std::vector<ygz::ToolsSetRow> rows = {
      {"全部信息", 1, 1}, {"货源", 1, 1}, {"车源", 1, 1}, {"搜索信息", 1, 1}, {"地图", 1, 1}, {"里程", 1, 1}};
  const ygz::ToolBarPlan plan = ygz::PlanToolBar(rows, 4);
  EXPECT_EQ(Commands(plan), (std::vector<int>{1017, 1010, 1011, 1015}));
  EXPECT_EQ(plan.buttons[3].left, 220 + 60 * 3);
  ASSERT_EQ(plan.overflow.size(), 2u);
  EXPECT_EQ(plan.overflow[0].name, "地图");
  EXPECT_EQ(plan.overflow[0].command, 33072);
  EXPECT_EQ(plan.overflow[1].name, "里程");
  EXPECT_TRUE(plan.hasMore);
  EXPECT_EQ(plan.moreLeft, 460);
  EXPECT_EQ(plan.customiseLeft, 490);
}

TEST(ToolBarPlan, UnknownNamesCountWithoutButtonsAndNamesAreListedOnce) {
  const std::vector<ygz::ToolsSetRow> rows = {{"全部信息", 1, 1}, {"天气", 1, 1}, {"货源", 0, 1},
                                              {"快递", 1, 0},     {"地图", 1, 1}, {"地图", 1, 1}};
  const ygz::ToolBarPlan plan = ygz::PlanToolBar(rows, 3);
  // "天气" takes a count but no slot; "快递" is not on the main menu.
  EXPECT_EQ(Commands(plan), (std::vector<int>{1017, 1010}));
  EXPECT_EQ(plan.buttons[1].slot, 1);
  ASSERT_EQ(plan.overflow.size(), 1u);
  EXPECT_EQ(plan.overflow[0].name, "地图");
  EXPECT_EQ(plan.slot, 4);
  EXPECT_TRUE(plan.hasMore);
  EXPECT_EQ(plan.moreLeft, 220 + 60 * 3);
}

TEST(ToolBarPlan, CustomiseFollowsTheLastCountWithoutMore) {
  const ygz::ToolBarPlan plan = ygz::PlanToolBar({{"计算器", 1, 1}, {"通讯录", 1, 1}}, ygz::ToolMaxForWidth(1024));
  EXPECT_EQ(ygz::ToolMaxForWidth(1024), 10);
  EXPECT_FALSE(plan.hasMore);
  EXPECT_EQ(plan.customiseLeft, 220 + 60 * 2);
  EXPECT_EQ(ygz::FindTool("通讯录")->image, 1003);
  EXPECT_EQ(ygz::FindTool("通讯录")->hoverImage, 1004);
}

// A tool's button opens the feature of the same name, except the feed
// filters and the calculator, which the main window handles itself.
TEST(ToolBarPlan, EveryToolOpensTheFeatureOfItsName) {
  const std::vector<int> ownCommands = {IDC_FILTER_ALL, IDC_FILTER_VEHICLE, IDC_FILTER_CARGO, ID_TOOL_CALCULATOR};
  for (const ygz::ToolEntry& tool : ygz::ToolTable()) {
    const bool own = std::find(ownCommands.begin(), ownCommands.end(), tool.command) != ownCommands.end();
    EXPECT_EQ(ygz::FeatureName(tool.command), own ? std::string_view() : tool.name) << tool.name;
  }
  EXPECT_EQ(ygz::FeatureName(ID_TOOL_MORE), "");
  EXPECT_EQ(ygz::FeatureName(ID_TOOL_CUSTOMISE), "工具栏设置");
}

}  // namespace
