#include "board/ui/board_features.h"

#include "board/ui/board_message_box.h"
#include "controls/ui/win_text.h"

namespace ygz::ui {

BoardFeatures::BoardFeatures()
    : names_{
          {1001, "设置"},          // template 134
          {1003, "工具栏设置"},    // template 137
          {33082, "工具栏设置"},   // template 137
          {1004, "收藏夹"},        // template 956
          {33079, "通讯录"},       // template 111
          {33081, "通讯录"},       // template 111
          {57664, "关于运格栈"},   // template 100
          {32776, "升级"},         // manual update check
          {1013, "发布一"},        // publishing windows
          {1014, "发布二"},
          {1142, "发布三"},
          {1015, "搜索信息"},      // template 1597
          {33071, "里程"},         // template 556
          {33072, "地图"},         // template 954
          {33073, "三证查验"},     // template 554
          {33074, "货运合同"},     // template 595
          {33075, "快递"},         // template 570
          {33077, "短信群发"},     // template 564
          {33080, "最新资讯"},     // template 698
          {1026, "关键字搜索"},    // keyword search
          {1034, "搜索面板"},
          {1035, "关闭全部搜索"},
          {1143, "关闭搜索面板"},
          {1103, "搜索面板"},
          {1300, "调整地区列表"},  // template 670
          {1317, "预置搜索条件"},  // template 674
          {1352, "消息"},          // template 107, page 0
          {1353, "消息"},          // template 107, page 1
          {1104, "历史搜索"},     // search history
          {1005, "帮助"},
          {1032, "切换城市"},      // city picker, template 1421
      } {}

bool BoardFeatures::Open(int command, HWND board) const {
  if (!Knows(command)) return false;
  const auto opener = openers_.find(command);
  if (opener != openers_.end() && opener->second) {
    opener->second(board);
    return true;
  }
  BoardMessageBox(board, Widen(ComingSoonText(Name(command))), L"提示", MB_OK, MB_ICONINFORMATION);
  return true;
}

std::string BoardFeatures::Name(int command) const {
  const auto found = names_.find(command);
  return found == names_.end() ? std::string() : found->second;
}

std::string ComingSoonText(const std::string& featureName) {
  return "“" + featureName + "”即将推出，敬请期待！";
}

}  // namespace ygz::ui
