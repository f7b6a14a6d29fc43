#include "board/feature_names.h"

#include <array>
#include <utility>

#include "board_command_ids.h"

namespace ygz {

namespace {

constexpr std::array<std::pair<int, std::string_view>, 32> kFeatureNames{{
    {ID_BOARD_SETTINGS, "设置"},           // template 134
    {IDC_ZONE_TOOLS, "工具栏设置"},        // template 137
    {ID_TOOL_CUSTOMISE, "工具栏设置"},     // template 137
    {ID_BOARD_FAVOURITES, "收藏夹"},       // template 956
    {ID_BOARD_CONTACTS, "通讯录"},         // template 111
    {ID_TOOL_CONTACTS, "通讯录"},          // template 111
    {ID_APP_ABOUT, "关于运格栈"},          // template 100
    {ID_BOARD_UPGRADE, "升级"},            // manual update check
    {IDC_PUBLISH_ONE, "发布一"},           // publishing windows
    {IDC_PUBLISH_TWO, "发布二"},
    {IDC_PUBLISH_THREE, "发布三"},
    {IDC_ROUTE_SEARCH, "搜索信息"},        // template 1597
    {ID_TOOL_DISTANCE, "里程"},            // template 556
    {ID_TOOL_MAP, "地图"},                 // template 954
    {ID_TOOL_ID_CHECK, "三证查验"},        // template 554
    {ID_TOOL_CONTRACT, "货运合同"},        // template 595
    {ID_TOOL_EXPRESS, "快递"},             // template 570
    {ID_TOOL_SMS, "短信群发"},             // template 564
    {ID_TOOL_NEWS, "最新资讯"},            // template 698
    {ID_TOOL_MARKET, "行情"},              // the market at a glance
    {IDC_KEYWORD_SEARCH, "关键字搜索"},    // keyword search
    {IDC_SEARCH_OPEN, "搜索面板"},
    {IDC_SEARCH_CLOSE_ALL, "关闭全部搜索"},
    {IDC_SEARCH_PANEL_CLOSE, "关闭搜索面板"},
    {IDC_SEARCH_PANEL_TOGGLE, "搜索面板"},
    {IDC_REGION_LISTS, "调整地区列表"},    // template 670
    {IDC_SEARCH_PRESETS, "预置搜索条件"},  // template 674
    {IDC_MESSAGES_A, "消息"},              // template 107, page 0
    {IDC_MESSAGES_B, "消息"},              // template 107, page 1
    {IDC_SEARCH_HISTORY, "历史搜索"},      // search history
    {IDC_ZONE_HELP, "帮助"},
    {IDC_CITY_LABEL, "切换城市"},          // city picker, template 1421
}};

}  // namespace

std::string_view FeatureName(int command) {
  for (const auto& [id, name] : kFeatureNames) {
    if (id == command) return name;
  }
  return {};
}

}  // namespace ygz
