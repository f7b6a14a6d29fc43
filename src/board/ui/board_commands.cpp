// Commands of the main window: caption, menus, check boxes, tool bar and
// the commands that open the windows of other parts.
#include <windows.h>
#include <shellapi.h>

#include "app/client_app.h"
#include "board/tool_bar_plan.h"
#include "board/ui/html_list_common.h"
#include "board/ui/listing_board.h"
#include "controls/ui/popup_menu.h"
#include "main_window.h"

namespace ygz::ui {

namespace {

// The calculator from the system folder, never from the current one.
void OpenCalculator(HWND owner) {
  wchar_t folder[MAX_PATH] = L"";
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  // Zero means the call failed, and MAX_PATH or more is the size the folder name would need, so in
  // both cases the buffer holds no usable folder and nothing is started.
  if (length == 0 || length >= MAX_PATH) return;
  const std::wstring path = std::wstring(folder) + L"\\calc.exe";
  ShellExecuteW(owner, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace

// Each case returns after handling its own control; any id that reaches the end goes to
// features_.Open, which does nothing for an id with no feature name or no connected opener.
void ListingBoard::OnCommand(int id, int code, HWND control) {
  switch (id) {
    case IDOK:
    case IDCANCEL:
      return;  // Enter and Esc never close the board
    case IDC_BOARD_MAXIMISE:
      layout_.SizeToWorkArea();
      return;
    case IDC_BOARD_MINIMISE:
      ShowWindow(Handle(), SW_MINIMIZE);
      return;
    case IDC_BOARD_HIDE:
      ShowWindow(Handle(), SW_HIDE);
      return;
    case IDC_BOARD_MENU: {
      // The menu is loaded from the resource on each click and destroyed right after
      // TrackOwnedMenu, so every popup starts from the resource's own state.
      HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_BOARD_MENU));
      if (!menu) return;
      RECT r;
      // Without a control handle the button is looked up by id, and the menu opens under its
      // bottom-left corner.
      GetWindowRect(control ? control : GetDlgItem(Handle(), IDC_BOARD_MENU), &r);
      TrackOwnedMenu(GetSubMenu(menu, 0), TPM_LEFTALIGN | TPM_TOPALIGN, POINT{r.left, r.bottom}, Handle());
      DestroyMenu(menu);
      return;
    }
    case ID_TRAY_EXIT:
      OnExit();
      return;
    case IDC_FILTER_CARGO:
      // The feed's message type is a string: "0" for all, "1" for vehicles, "2" for cargo, the
      // same pairs that ShowFilterButtons uses to check the buttons.
      SetFilter("2");
      return;
    case IDC_FILTER_VEHICLE:
      SetFilter("1");
      return;
    case IDC_FILTER_ALL:
      SetFilter("0");
      return;
    case IDC_FONT_SMALLER:
      StepFontSize(-1);
      return;
    case IDC_FONT_LARGER:
      StepFontSize(+1);
      return;
    case IDC_SCROLL:
      // The value is read from the box after the click rather than toggled, so scroll_ always
      // matches what the box shows; MayInsertRows depends on it.
      if (code == BN_CLICKED) scroll_ = IsDlgButtonChecked(Handle(), IDC_SCROLL) == BST_CHECKED;
      return;
    case IDC_MASK:
      // Clicks that arrive while the restart set has the box disabled are ignored.
      if (code == BN_CLICKED && IsWindowEnabled(GetDlgItem(Handle(), IDC_MASK))) ToggleMask();
      return;
    case IDC_HIDE_DEALT:
      if (code == BN_CLICKED) ToggleHideDealt();
      return;
    case IDC_REGION_SIDE:
      layout_.ToggleRegionPane();
      return;
    case IDC_CITY_LABEL:
      if (code == STN_CLICKED) features_.Open(IDC_CITY_LABEL, Handle());
      return;
    case IDC_HOT_REGIONS:
      if (code == LBN_DBLCLK) OnRegionDoubleClick(IDC_HOT_REGIONS);
      return;
    case IDC_ROUTE_SEARCH:
      // Route search needs the service: when offline, the offline notice shows and no window
      // opens.
      if (!app_.Online().Online()) {
        notice_.Show();
        return;
      }
      features_.Open(id, Handle());
      return;
    case ID_TOOL_MORE:
      toolBar_.ShowOverflowMenu(Handle());
      return;
    case ID_TOOL_CALCULATOR:
      OpenCalculator(Handle());
      return;
    case IDC_MESSAGES_A:
    case IDC_MESSAGES_B:
      // The unread counts are set to zero before either message window opens.
      timers_.ShowUnread(0, 0);
      features_.Open(id, Handle());
      return;
    case IDC_KEYWORD_COMBO:
      return;  // the combo belongs to the keyword search
    default:
      break;
  }
  // The tools hot zone opens the same feature as the customise tool, so its id is mapped before
  // the generic open.
  if (id == IDC_ZONE_TOOLS) id = ID_TOOL_CUSTOMISE;
  features_.Open(id, Handle());
}

void ListingBoard::OnNotify(const NMHDR& header) {
  if (header.idFrom == IDC_REGION_TREE && header.code == NM_DBLCLK) {
    OnRegionDoubleClick(IDC_REGION_TREE);
    return;
  }
  if (header.idFrom != IDC_FEED_LIST && header.idFrom != IDC_SEARCH_LIST) return;
  // Only a double-click on the feed list opens a detail; notifications from the search list pass
  // the filter above but do nothing here.
  if (header.code == kListNotifyDoubleClick && header.idFrom == IDC_FEED_LIST) {
    const int selected = feedList_.GetSelected();
    if (selected < 0) return;
    if (auto listing = feed_->FindShown(feedList_.GetItemData(selected))) {
      // A listing received more than once gets the times of its earlier copies before its detail
      // opens.
      if (listing->copies > 1) listing->earlierTimes = feed_->EarlierTimes(ListingIdToInt32(listing->ID));
      features_.OpenDetail(Handle(), *listing);
    }
  }
}

void ListingBoard::OnLButtonDown(POINT at) {
  // Indexed by the zone number from layout_.ZoneAt, 0 to 4, in the order LayoutCaption places the
  // zones; a click on zone 2 runs IDC_ZONE_TOOLS, which OnCommand maps to ID_TOOL_CUSTOMISE.
  static constexpr int kZoneCommands[5] = {ID_BOARD_SETTINGS, ID_BOARD_CONTACTS, IDC_ZONE_TOOLS,
                                           ID_BOARD_FAVOURITES, IDC_ZONE_HELP};
  const int zone = layout_.ZoneAt(at);
  if (zone >= 0) OnCommand(kZoneCommands[zone], BN_CLICKED, nullptr);
}

}  // namespace ygz::ui

namespace ygz::ui {

int ListingBoard::ToolMax() const {
  // A screen width set in options_ wins; the real screen width is used when the option is zero or
  // less.
  const int width = options_.screenWidth > 0 ? options_.screenWidth : GetSystemMetrics(SM_CXSCREEN);
  return ToolMaxForWidth(width);
}

void ListingBoard::RebuildToolBar() {
  toolBar_.Rebuild(Handle(), mainDbPath_, ToolMax(), skin_.Painter());
  // The start-up's decoding thread has nothing left to do for the bar.
  skin_.EndPrefetch();
  // The current filter's check mark is set again on the rebuilt buttons.
  ShowFilterButtons();
}

}  // namespace ygz::ui
