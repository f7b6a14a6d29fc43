#include "board/ui/listing_board.h"

#include "app/client_app.h"
#include "board/ui/board_messages.h"
#include "board/ui/html_list_common.h"
#include "main_window.h"
#include "store/store_settings.h"

namespace ygz::ui {

ListingBoard::ListingBoard(ClientApp& app, ListingBoardOptions options) : app_(app), options_(std::move(options)) {
  StoreSettings store;
  store.installFolder = app_.Config().installFolder;
  mainDbPath_ = store.MainDatabasePath();
  cacheDbPath_ = store.SecondDatabasePath();
  // Request clients made from now on arm this window's reconnect timer.
  app_.SetReconnectTimer(this);
  feed_ = std::make_unique<LiveFeed>(app_, *this, cacheDbPath_, options_.feedTiming);
}

ListingBoard::~ListingBoard() {
  if (feed_) feed_->Stop([this] { WaitPump(); });
  app_.SetReconnectTimer(nullptr);
  tray_.Remove();
  window_ = nullptr;
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, DWLP_USER, 0);
    DestroyWindow(hwnd_);
  }
  if (rowImages_) ImageList_Destroy(rowImages_);
  for (HGDIOBJ object : {static_cast<HGDIOBJ>(stripBrush_), static_cast<HGDIOBJ>(backBrush_),
                         static_cast<HGDIOBJ>(boldFont_), static_cast<HGDIOBJ>(statusFont_),
                         static_cast<HGDIOBJ>(listBoxFont_), static_cast<HGDIOBJ>(treeFont_),
                         static_cast<HGDIOBJ>(zoneFont_)}) {
    if (object) DeleteObject(object);
  }
}

HWND ListingBoard::Create(HINSTANCE instance) {
  if (!instance) instance = GetModuleHandleW(nullptr);
  CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_LISTING_BOARD), nullptr, &ListingBoard::DialogProc,
                     reinterpret_cast<LPARAM>(this));
  if (hwnd_) {
    ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
  }
  return hwnd_;
}

int ListingBoard::DoModal(HINSTANCE instance) {
  if (!Create(instance)) return -1;
  modal_ = true;
  app_.MainActive = true;
  MSG msg;
  while (!exited_ && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (PreTranslateMessage(msg)) continue;
    if (hwnd_ && IsDialogMessageW(hwnd_, &msg)) continue;
    if (notice_.Handle() && IsDialogMessageW(notice_.Handle(), &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

INT_PTR CALLBACK ListingBoard::DialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(dialog, DWLP_USER, lparam);
    auto* self = reinterpret_cast<ListingBoard*>(lparam);
    self->hwnd_ = dialog;
    self->window_ = dialog;
  }
  auto* self = reinterpret_cast<ListingBoard*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (!self) return FALSE;
  return self->HandleMessage(message, wparam, lparam);
}

namespace {

// The system menu's extra item ("关于 ..."): a command number below
// 0xF000 with the low four bits clear, as system commands need.
constexpr UINT kSysAbout = 0x0010;

INT_PTR Result(HWND dialog, LRESULT value) {
  SetWindowLongPtrW(dialog, DWLP_MSGRESULT, value);
  return TRUE;
}

}  // namespace

INT_PTR ListingBoard::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog();
      return FALSE;
    case WM_ERASEBKGND:
      return Result(hwnd_, 1);
    case WM_PAINT:
      OnPaint();
      return TRUE;
    case WM_NCHITTEST:
      return Result(hwnd_, OnNcHitTest(lparam));
    case WM_SIZE:
      if (wparam != SIZE_MINIMIZED) Layout();
      return TRUE;
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
      info->ptMinTrackSize = POINT{800, 400};
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
      return OnCtlColor(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
    case WM_DRAWITEM:
      OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
      return TRUE;
    case WM_COMMAND:
      OnCommand(LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam));
      return TRUE;
    case WM_NOTIFY:
      OnNotify(*reinterpret_cast<const NMHDR*>(lparam));
      return TRUE;
    case WM_SYSCOMMAND:
      if ((wparam & 0xFFF0) == kSysAbout) {
        features_.Open(ID_APP_ABOUT, hwnd_);
        return TRUE;
      }
      if ((wparam & 0xFFF0) == SC_CLOSE) {
        ShowWindow(hwnd_, SW_HIDE);
        return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      ShowWindow(hwnd_, SW_HIDE);
      return TRUE;
    case WM_TIMER:
      OnTimer(wparam);
      return TRUE;
    case WM_LBUTTONDOWN:
      OnLButtonDown(POINT{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))});
      return TRUE;
    case kMsgTray:
      OnTrayMessage(lparam);
      return TRUE;
    case kMsgInsertListing:
      OnInsertListing(*reinterpret_cast<const ListingRecord*>(wparam), lparam != 0);
      return TRUE;
    case kMsgRedrawFeed:
      InvalidateRect(feedList_.Handle(), nullptr, FALSE);
      return TRUE;
    case kMsgFeedScrolled:
      feed_->ReloadPage(static_cast<int>(wparam), static_cast<int>(lparam));
      return TRUE;
    case kMsgMarkDealt: {
      const auto& ids = *reinterpret_cast<const std::vector<std::int32_t>*>(wparam);
      feedList_.MarkDealt(std::set<std::int32_t>(ids.begin(), ids.end()));
      for (auto& list : searchLists_) {
        for (std::int32_t id : ids) list.MarkDealt(id);
      }
      return TRUE;
    }
    case kMsgArmReconnect:
      SetTimer(hwnd_, kTimerReconnect, static_cast<UINT>(wparam), nullptr);
      return TRUE;
    case kMsgKillReconnect:
      KillTimer(hwnd_, kTimerReconnect);
      return TRUE;
    case kMsgUnreadMessages:
      OnUnreadMessages(static_cast<int>(wparam), static_cast<int>(lparam));
      return TRUE;
    case kMsgShowPushed:
    case kMsgInsertSearch:
    case kMsgRedrawSearch:
    case kMsgSearchTab:
    case kMsgPendingKeyword:
      // The keyword search and the pushed messages connect here when they
      // arrive; until then the messages are accepted and ignored.
      return TRUE;
    case WM_DESTROY:
      tray_.Remove();
      window_ = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace ygz::ui
