#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ygz {

// One tool the main window's tool bar knows: its ToolsSet name, the command
// its button sends and its two pictures (normal, pointer over it).
struct ToolEntry {
  std::string_view name;
  int command;
  int image;
  int hoverImage;
};

const std::vector<ToolEntry>& ToolTable();
const ToolEntry* FindTool(std::string_view name);

// A ToolsSet row as the tool bar reads it (rows with sort 0 are left out by
// the query, in "sort ASC" order).
struct ToolsSetRow {
  std::string name;
  int isUse = 0;
  int isMainmenu = 0;
};

// Where the buttons of one rebuild go. Slot n spans x 220 + 60n to
// 276 + 60n at y 35 to 91.
struct ToolBarPlan {
  struct Button {
    const ToolEntry* tool;
    int slot;
    int left;
  };
  struct MenuItem {
    std::string name;
    int command;
  };

  std::vector<Button> buttons;
  std::vector<MenuItem> overflow;  // each name once
  int toolCount = 0;
  int slot = 0;
  bool hasMore = false;
  int moreLeft = 0;       // 16 pixels wide
  int customiseLeft = 0;  // 56 pixels wide
};

inline constexpr int kToolTop = 35;
inline constexpr int kToolSize = 56;
inline constexpr int kToolMoreWidth = 16;

inline int ToolSlotLeft(int slot) { return 220 + 60 * slot; }
// The most buttons that fit on a screen of that width.
inline int ToolMaxForWidth(int screenWidth) { return (screenWidth - 200) / 80; }

// Lays out the tool bar from the rows: buttons while the count is below
// toolMax, the rest of the main-menu tools into the overflow menu, then the
// more- and customise-buttons. Names the table does not know take a count
// but no button, and stay out of the menu (they have no command).
ToolBarPlan PlanToolBar(const std::vector<ToolsSetRow>& rows, int toolMax);

}  // namespace ygz
