/*
 * Holds the fixed table of tool-bar tools and lays out the bar. PlanToolBar looks each ToolsSet
 * row up with FindTool and gives buttons to main-menu rows until toolMax is reached. It then puts
 * the later used rows into the overflow menu and places the more- and customise-buttons.
 */
#include "board/tool_bar_plan.h"

#include <algorithm>

#include "board_command_ids.h"

namespace ygz {

const std::vector<ToolEntry>& ToolTable() {
  // Built once, on the first call; FindTool returns pointers into it that stay valid.
  static const std::vector<ToolEntry> table = {
      {"全部信息", IDC_FILTER_ALL, 980, 979},
      {"车源", IDC_FILTER_VEHICLE, 1010, 1009},
      {"货源", IDC_FILTER_CARGO, 1012, 1011},
      {"搜索信息", IDC_ROUTE_SEARCH, 1014, 1013},
      {"发布一", IDC_PUBLISH_ONE, 982, 981},
      {"发布二", IDC_PUBLISH_TWO, 984, 983},
      {"发布三", IDC_PUBLISH_THREE, 986, 985},
      {"快递", ID_TOOL_EXPRESS, 987, 988},
      {"货运合同", ID_TOOL_CONTRACT, 990, 989},
      {"计算器", ID_TOOL_CALCULATOR, 992, 991},
      {"里程", ID_TOOL_DISTANCE, 994, 993},
      {"地图", ID_TOOL_MAP, 996, 995},
      {"短信群发", ID_TOOL_SMS, 998, 997},
      {"三证查验", ID_TOOL_ID_CHECK, 1000, 999},
      {"最新资讯", ID_TOOL_NEWS, 1002, 1001},
      {"通讯录", ID_TOOL_CONTACTS, 1003, 1004},
      {"行情", ID_TOOL_MARKET, 1021, 1020},
  };
  return table;
}

const ToolEntry* FindTool(std::string_view name) {
  for (const ToolEntry& entry : ToolTable()) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

ToolBarPlan PlanToolBar(const std::vector<ToolsSetRow>& rows, int toolMax) {
  ToolBarPlan plan;
  for (const ToolsSetRow& row : rows) {
    const ToolEntry* tool = FindTool(row.name);
    // Overflow rows advance slot even when their name is unknown or already listed, so slot counts
    // every overflowing row.
    if (row.isUse == 1 && row.isMainmenu == 1 && plan.toolCount >= toolMax) {
      const bool listed = std::any_of(plan.overflow.begin(), plan.overflow.end(),
                                      [&](const ToolBarPlan::MenuItem& item) { return item.name == row.name; });
      if (tool && !listed) plan.overflow.push_back({row.name, tool->command});
      ++plan.slot;
    }
    // toolCount counts the row even for an unknown name, which gets no button and does not advance
    // slot.
    if (row.isMainmenu == 1 && plan.toolCount < toolMax) {
      if (tool) {
        plan.buttons.push_back({tool, plan.slot, ToolSlotLeft(plan.slot)});
        ++plan.slot;
      }
      ++plan.toolCount;
    }
  }
  if (toolMax < plan.slot) {
    plan.hasMore = true;
    // With toolMax 3 and two overflow rows, slot ends at 5, so the more-button sits at 400 and the
    // customise-button at 430.
    plan.moreLeft = 220 + 60 * toolMax;
  }
  plan.customiseLeft = plan.hasMore ? 250 + 60 * toolMax : ToolSlotLeft(plan.toolCount);
  return plan;
}

}  // namespace ygz
