/*
 * Builds and owns the tool bar's image buttons and overflow popup menu from ToolsSet rows laid out
 * by PlanToolBar. Rebuild always starts with Destroy, so every button and the menu are made anew.
 * The overflow menu's item texts also serve as the list of overflowed tool names that
 * AddOverflowItem checks against.
 */
#include "board/ui/tool_bar.h"

#include "board/tools_set_rows.h"
#include "controls/ui/popup_menu.h"
#include "controls/ui/win_text.h"
#include "main_window.h"

namespace ygz::ui {

ToolBar::~ToolBar() { Destroy(); }

// Nulling menu_ makes a second call, such as the destructor's after an explicit Destroy, do
// nothing to the menu.
void ToolBar::Destroy() {
  buttons_.clear();
  more_.reset();
  customise_.reset();
  if (menu_) {
    DestroyMenu(menu_);
    menu_ = nullptr;
  }
}

bool ToolBar::Rebuild(HWND parent, const std::string& mainDbPath, int toolMax,
                      const ImageButton::BackgroundPainter& painter) {
  Destroy();
  menu_ = CreatePopupMenu();
  std::vector<ToolsSetRow> rows;
  // A failed read still goes on to plan from whatever rows came back, so the customise-button is
  // made in every case; only the return value reports the failure.
  const bool read = ReadToolsSetRows(mainDbPath, rows);
  const ToolBarPlan plan = PlanToolBar(rows, toolMax);
  // Kept alive while the buttons are created, since their PNG pictures are decoded here.
  GdiplusSession gdiplus;
  auto make = [&](int command, int left, int width, int image, int hover, const wchar_t* text) {
    auto button = std::make_unique<ImageButton>();
    // Every button sits on the same row, kToolTop down and kToolSize high; only left and width
    // vary.
    const RECT r{left, kToolTop, left + width, kToolTop + kToolSize};
    button->Create(parent, command, r, SharedPngImage(image), hover, text);
    button->SetBackgroundPainter(painter);
    return button;
  };
  for (const ToolBarPlan::Button& b : plan.buttons) {
    buttons_.push_back(make(b.tool->command, b.left, kToolSize, b.tool->image, b.tool->hoverImage,
                            Widen(b.tool->name).c_str()));
  }
  for (const ToolBarPlan::MenuItem& item : plan.overflow) {
    AppendMenuW(menu_, MF_STRING, static_cast<UINT_PTR>(item.command), Widen(item.name).c_str());
  }
  if (plan.hasMore) {
    more_ = make(ID_TOOL_MORE, plan.moreLeft, kToolMoreWidth, IDP_TOOL_MORE, IDP_TOOL_MORE_HOVER, L"更多");
  }
  customise_ = make(ID_TOOL_CUSTOMISE, plan.customiseLeft, kToolSize, IDP_TOOL_CUSTOMISE,
                    IDP_TOOL_CUSTOMISE_HOVER, L"自定义");
  return read;
}

std::vector<int> ToolBar::PicturesFor(const std::vector<ToolsSetRow>& rows, int toolMax) {
  const ToolBarPlan plan = PlanToolBar(rows, toolMax);
  std::vector<int> ids;
  for (const ToolBarPlan::Button& b : plan.buttons) ids.push_back(b.tool->image);
  if (plan.hasMore) ids.push_back(IDP_TOOL_MORE);
  ids.push_back(IDP_TOOL_CUSTOMISE);
  return ids;
}

void ToolBar::AddOverflowItem(const std::string& name) {
  const ToolEntry* tool = FindTool(name);
  // Does nothing before the first Rebuild has made the menu, or for a name FindTool does not know.
  if (!menu_ || !tool) return;
  for (const std::string& listed : OverflowNames()) {
    if (listed == name) return;
  }
  AppendMenuW(menu_, MF_STRING, static_cast<UINT_PTR>(tool->command), Widen(name).c_str());
}

std::vector<std::string> ToolBar::OverflowNames() const {
  std::vector<std::string> names;
  if (!menu_) return names;
  const int count = GetMenuItemCount(menu_);
  for (int i = 0; i < count; ++i) {
    // Names longer than 63 characters come back cut to the buffer.
    wchar_t text[64] = L"";
    GetMenuStringW(menu_, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
    names.push_back(Narrow(text));
  }
  return names;
}

void ToolBar::ShowOverflowMenu(HWND owner) {
  // An empty menu shows nothing at all.
  if (!menu_ || GetMenuItemCount(menu_) <= 0) return;
  POINT at;
  GetCursorPos(&at);
  TrackOwnedMenu(menu_, TPM_LEFTALIGN | TPM_TOPALIGN, at, owner);
}

// Searches only the planned tool buttons, not the more- or customise-button.
ImageButton* ToolBar::Find(int command) const {
  for (const auto& button : buttons_) {
    if (button->Id() == command) return button.get();
  }
  return nullptr;
}

}  // namespace ygz::ui
