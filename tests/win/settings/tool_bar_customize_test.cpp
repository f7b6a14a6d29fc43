// The tool-bar customisation beside the real main window: the preset tools,
// adding, moving, dragging and removing, and the main window's tool bar
// following ToolsSet however the dialog closes, also after a restart.
#include <algorithm>
#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "settings/ui/tool_bar_customize_dialog.h"
#include "settings_dialogs.h"
#include "settings_test_support.h"
#include "store/preset_scripts.h"
#include "win/support/window_screenshot.h"

namespace {

using ygz::test::PumpUntil;
using ygz::ui::ToolBarCustomizeDialog;

// Tool names in list order, for comparing whole lists at once.
std::vector<std::string> Names(const std::vector<ygz::ToolIcon>& icons) {
  std::vector<std::string> names;
  for (const auto& icon : icons) names.push_back(icon.name);
  return names;
}

class ToolBarCustomizeTest : public ygz::test::SettingsWindowTest {
 protected:
  // The first preset script resets ToolsSet before the board is built, so each test starts from
  // the preset tool bar.
  void SetUp() override {
    SettingsWindowTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(Run(ygz::PresetScripts()[0]));
    OpenBoard();
  }
  void TearDown() override {
    dialog_.reset();
    SettingsWindowTest::TearDown();
  }

  ToolBarCustomizeDialog& OpenDialog() {
    // The close callback counts closes and rebuilds the board's tool bar from ToolsSet. This is
    // the only path by which the main window follows the dialog's changes.
    dialog_ = std::make_unique<ToolBarCustomizeDialog>(env_->MainDb(), [this] {
      ++closed_;
      board_->RebuildToolBar();
    });
    EXPECT_NE(dialog_->Create(board_->Handle()), nullptr);
    ShowWindow(dialog_->Handle(), SW_SHOW);
    SetForegroundWindow(dialog_->Handle());
    // Runs the posted messages so the dialog has finished filling its lists before the test reads
    // them.
    EXPECT_TRUE(ygz::test::PumpPosted());
    return *dialog_;
  }

  // Command ids of the buttons the tool bar shows, in order, leaving out tools that went to the
  // overflow.
  std::vector<int> BoardCommands() {
    std::vector<int> ids;
    for (const auto& button : board_->Tools().Buttons()) ids.push_back(button->Id());
    return ids;
  }

  // A drag of a tool of the lower list, released at the centre of a list.
  void Drag(int item, int dropOn) {
    // Starts the drag with LVN_BEGINDRAG from the lower list, then moves and releases over the
    // target's centre. The screen rectangle is converted to the dialog's client coordinates, which
    // the mouse messages carry.
    HWND dialog = dialog_->Handle();
    NMLISTVIEW begin{};
    begin.hdr.hwndFrom = GetDlgItem(dialog, IDC_TOOLS_AVAILABLE);
    begin.hdr.idFrom = IDC_TOOLS_AVAILABLE;
    begin.hdr.code = LVN_BEGINDRAG;
    begin.iItem = item;
    SendMessageW(dialog, WM_NOTIFY, IDC_TOOLS_AVAILABLE, reinterpret_cast<LPARAM>(&begin));
    RECT target{};
    GetWindowRect(GetDlgItem(dialog, dropOn), &target);
    POINT at{(target.left + target.right) / 2, (target.top + target.bottom) / 2};
    ScreenToClient(dialog, &at);
    SendMessageW(dialog, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    SendMessageW(dialog, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  }

  int closed_ = 0;
  std::unique_ptr<ToolBarCustomizeDialog> dialog_;
};

TEST_F(ToolBarCustomizeTest, AddMoveAndDragReachTheToolBarWhenClosedWithEsc) {
  // Twelve tools are shown in the dialog, but at screen width 1024 only ten fit, so the board
  // starts with these ten ids.
  const std::vector<int> preset = {1017, 1010, 1011, 1013, 1014, 1142, 1015, 33081, 33080, 33074};
  ASSERT_EQ(BoardCommands(), preset);
  auto& dialog = OpenDialog();
  auto answerer = Answerer({board_->Handle(), dialog.Handle()});
  const std::vector<std::string> twelve = {"全部信息", "货源", "车源", "发布一", "发布二", "发布三",
                                           "搜索信息", "通讯录", "最新资讯", "货运合同", "地图", "短信群发"};
  EXPECT_EQ(Names(dialog.Lists().shown), twelve);
  ASSERT_EQ(dialog.Lists().available.size(), 17u);
  EXPECT_EQ(ListView_GetItemCount(GetDlgItem(dialog.Handle(), IDC_TOOLS_SHOWN)), 12);

  ASSERT_EQ(dialog.Lists().available[5].name, "快递");
  dialog.AddAvailable(5);
  EXPECT_EQ(dialog.Lists().shown.back().name, "快递");
  // Adding writes to ToolsSet at once, before the dialog closes.
  EXPECT_EQ(Query("SELECT sort FROM ToolsSet WHERE name = '快递'"), "14");
  dialog.AddAvailable(5);
  EXPECT_TRUE(PumpUntil([&] {
    const auto texts = answerer->Texts();
    return std::find(texts.begin(), texts.end(), "已经添加过这个图标了！") != texts.end();
  }));
  EXPECT_EQ(dialog.Lists().shown.size(), 13u);

  dialog.SelectShown(0);
  SendMessageW(dialog.Handle(), WM_COMMAND, MAKEWPARAM(IDC_TOOLS_MOVE_LEFT, BN_CLICKED), 0);
  EXPECT_EQ(dialog.Lists().shown[0].name, "全部信息") << "the first tool goes no further left";
  dialog.SelectShown(0);
  SendMessageW(dialog.Handle(), WM_COMMAND, MAKEWPARAM(IDC_TOOLS_MOVE_RIGHT, BN_CLICKED), 0);
  EXPECT_EQ(dialog.Lists().shown[0].name, "货源");
  EXPECT_EQ(dialog.Lists().shown[1].name, "全部信息");

  Drag(1, IDC_TOOLS_AVAILABLE);  // 三证查验 back onto its own list: nothing
  EXPECT_EQ(dialog.Lists().shown.size(), 13u);
  Drag(0, IDC_TOOLS_SHOWN);  // 计算器 onto the tool bar: last
  EXPECT_EQ(dialog.Lists().shown.back().name, "计算器");

  EXPECT_EQ(BoardCommands(), preset) << "the tool bar changes when the dialog closes";
  MSG esc{dialog.Handle(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
  EXPECT_TRUE(dialog.PreTranslateMessage(esc));
  ASSERT_TRUE(PumpUntil([&] { return dialog.Ended(); }));
  EXPECT_EQ(closed_, 1);
  // Moving the first tool right swapped the first two ids. Fourteen shown tools minus the ten that
  // fit leaves four in the overflow, in shown order.
  const std::vector<int> changed = {1010, 1017, 1011, 1013, 1014, 1142, 1015, 33081, 33080, 33074};
  EXPECT_EQ(BoardCommands(), changed);
  const std::vector<std::string> overflow = {"地图", "短信群发", "快递", "计算器"};
  EXPECT_EQ(board_->Tools().OverflowNames(), overflow);

  // A restart builds the same tool bar from ToolsSet.
  answerer.reset();  // it would take the new main window for a message box
  dialog_.reset();
  board_.reset();
  OpenBoard();
  EXPECT_EQ(BoardCommands(), changed);
  EXPECT_EQ(board_->Tools().OverflowNames(), overflow);
}

// With the preset order, shown[2] is 车源 (command 1011). Removing it writes isUse 0, isMainmenu 0
// and sort 3 ("003"). Eleven tools minus ten that fit leaves one in the overflow. WM_CLOSE still
// runs the close callback (closed_ becomes 2) without reordering ToolsSet.
TEST_F(ToolBarCustomizeTest, RemovingAndTheCloseButtonKeepTheToolBarInStep) {
  auto& dialog = OpenDialog();
  SendMessageW(dialog.Handle(), WM_COMMAND, MAKEWPARAM(IDC_TOOLS_REMOVE, BN_CLICKED), 0);
  EXPECT_EQ(dialog.Lists().shown.size(), 12u) << "nothing selected, nothing removed";
  dialog.SelectShown(2);  // 车源
  SendMessageW(dialog.Handle(), WM_COMMAND, MAKEWPARAM(IDC_TOOLS_REMOVE, BN_CLICKED), 0);
  ASSERT_EQ(dialog.Lists().shown.size(), 11u);
  EXPECT_EQ(Query("SELECT isUse||isMainmenu||sort FROM ToolsSet WHERE name = '车源'"), "003");
  // Moves with nothing to move do no harm.
  dialog.SelectShown(10);
  // The last tool moved right stays last.
  SendMessageW(dialog.Handle(), WM_COMMAND, MAKEWPARAM(IDC_TOOLS_MOVE_RIGHT, BN_CLICKED), 0);
  EXPECT_EQ(dialog.Lists().shown.back().name, "短信群发");
  EXPECT_TRUE(ygz::test::SaveScreenshot(dialog.Handle(), "tool_bar_customize"));

  SendMessageW(dialog.Handle(), WM_COMMAND, MAKEWPARAM(IDC_TOOLS_CLOSE, BN_CLICKED), 0);
  ASSERT_TRUE(PumpUntil([&] { return dialog.Ended(); }));
  EXPECT_EQ(closed_, 1);
  const auto commands = BoardCommands();
  EXPECT_EQ(std::count(commands.begin(), commands.end(), 1011), 0);
  EXPECT_EQ(commands.size(), 10u);
  EXPECT_EQ(board_->Tools().OverflowNames(), std::vector<std::string>{"短信群发"});

  // Closing from the system menu (WM_CLOSE) closes, and moves nothing.
  const std::string order = Query("SELECT group_concat(name) FROM (SELECT name FROM ToolsSet ORDER BY sort)");
  auto& again = OpenDialog();
  SendMessageW(again.Handle(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return again.Ended(); }));
  EXPECT_EQ(closed_, 2);
  EXPECT_EQ(Query("SELECT group_concat(name) FROM (SELECT name FROM ToolsSet ORDER BY sort)"), order);
}

}  // namespace
