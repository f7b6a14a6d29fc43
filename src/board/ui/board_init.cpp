// Start-up of the main window, in the order the board relies on.
#include <windows.h>
#include <commctrl.h>

#include "app/client_app.h"
#include "app/client_version.h"
#include "app/ui/about_dialog.h"
#include "app/ui/user_guide.h"
#include "base/trim.h"
#include "board/city_label_lookup.h"
#include "board/display_settings.h"
#include "board/ui/board_keep_alive.h"
#include "board/ui/board_messages.h"
#include "board/ui/listing_board.h"
#include "board/ui/row_image_list.h"
#include "cities/ui/region_pane.h"
#include "controls/ui/win_text.h"
#include "main_window.h"
#include "resource.h"
#include "store/city_tables.h"

namespace ygz::ui {

void ListingBoard::LoadDisplaySettings() {
  if (auto read = ReadDisplaySettings(mainDbPath_)) display_ = *read;
  feed_->SetFoldReposts(display_.foldReposts);
}

void ListingBoard::CreateLists() {
  RECT area;
  GetWindowRect(GetDlgItem(Handle(), IDC_LIST_AREA), &area);
  MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&area), 2);
  rowImages_ = CreateRowImageList(GetModuleHandleW(nullptr));
  feedList_.Create(Handle(), area, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP, IDC_FEED_LIST);
  feedList_.SetMainWindow(Handle());
  feedList_.SetImageList(rowImages_);
  feedList_.SetStyle(kListEdges | kListImages);
  RECT lower = area;
  lower.top = (area.top + area.bottom) / 2;
  for (auto& list : searchLists_) {
    list.Create(Handle(), lower, WS_CHILD | WS_BORDER | WS_VSCROLL | WS_TABSTOP, IDC_SEARCH_LIST);
    list.SetImageList(rowImages_);
    list.SetStyle(kListEdges | kListImages);
  }
}

void ListingBoard::FillHotRegions() { LoadHotList(GetDlgItem(Handle(), IDC_HOT_REGIONS), mainDbPath_); }

namespace {

HICON ProgramIcon(int id, int size) {
  return static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, LR_SHARED));
}

}  // namespace

void ListingBoard::OnAfterFirstPaint() {
  // Posted messages come before WM_PAINT: paint first if it is still due.
  if (IsWindowVisible(Handle())) UpdateWindow(Handle());
  // The feed's workers start now rather than racing the window's creation
  // and first paint for the two cores; their first poll follows at once.
  if (options_.startWorkers) {
    feed_->StartFeed();
    keepAlive_->Start(Handle(), true);
    feed_->StartBacklog();
  }
  const UserSessionData session = app_.Session().Snapshot();
  tray_.Add(Handle(), kMsgTray, ProgramIcon(IDI_YGZ, 16), ProgramIcon(IDI_BOARD_OFFLINE, 16),
            TrayTipText(session.companyName, session.number));
  // A shell without a task bar shows its notification area as a window of
  // its own, which came up under the main window when the icon was added
  // before the window was shown: keep it there.
  if (GetForegroundWindow() == Handle()) {
    SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

void ListingBoard::OnInitDialog() {
  // 1. The system menu's about item.
  if (HMENU system = GetSystemMenu(Handle(), FALSE)) {
    wchar_t about[64] = L"";
    if (LoadStringW(GetModuleHandleW(nullptr), IDS_ABOUTBOX, about, 64) > 0) {
      AppendMenuW(system, MF_SEPARATOR, 0, nullptr);
      AppendMenuW(system, MF_STRING, kSysAbout, about);
    }
  }
  features_.Connect(ID_APP_ABOUT, [this](HWND owner) {
    AboutDialog(kClientVersion, app_.Config().serviceHotline).DoModal(owner);
  });
  features_.Connect(IDC_ZONE_HELP, [](HWND owner) { OpenUserGuide(owner); });
  // 2. Icons.
  SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(ProgramIcon(IDI_YGZ, 32)));
  SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(ProgramIcon(IDI_YGZ, 16)));
  // 3. Skin and image buttons.
  skin_.Load();
  skin_.CreateButtons();
  // 4. The lists.
  CreateLists();
  // 5. City label: the CityList name of the user's city, else the session's.
  const UserSessionData session = app_.Session().Snapshot();
  SetCityLabel(CityNameForId(mainDbPath_, session.cityID).value_or(session.cityName));
  // 7. Title.
  SetWindowTextW(Handle(), L"运格栈");
  // 8. Display settings, size, font.
  LoadDisplaySettings();
  layout_.SizeToWorkArea();
  ApplyFontSize();
  // 9. Region pane fonts and heights.
  skin_.StyleRegionPane();
  // 10. The feed (its workers start after the first paint).
  keepAlive_->Start(Handle(), false);
  // 11. Region pane side, layout.
  layout_.SetRegionPaneSide(display_.treeStyle == 1 ? 0 : 1);
  layout_.Apply();
  // 13. The offline notice; the tray icon after the first paint (the shell
  // takes long under load and nothing in the window waits for it).
  PostMessageW(Handle(), kMsgAfterFirstPaint, 0, 0);
  notice_.Create(Handle());
  notice_.SetReconnect([this] { ReconnectNow(); });
  // 14.
  SetDlgItemTextW(Handle(), IDC_CITY_SWITCH, L"[切换城市]");
  SetDlgItemTextW(Handle(), IDC_SEARCH_HISTORY, L"历史搜索");
  timers_.Start();
  // 15.
  app_.MarkStarted();
  // 16. Region tree and hot regions.
  BuildRegionTree(GetDlgItem(Handle(), IDC_REGION_TREE), mainDbPath_, false);
  ShowHintWhenEmpty(GetDlgItem(Handle(), IDC_HOT_REGIONS), kHotRegionsHint);
  FillHotRegions();
  // 17. Tool bar.
  RebuildToolBar();
  // 18.
  SetWindowLongPtrW(Handle(), GWL_STYLE, GetWindowLongPtrW(Handle(), GWL_STYLE) | WS_MINIMIZEBOX);
  CheckDlgButton(Handle(), IDC_SCROLL, BST_CHECKED);
  ShowFilterButtons();
}

}  // namespace ygz::ui
