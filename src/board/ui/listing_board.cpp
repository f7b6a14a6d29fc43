/*
 * Builds, runs and tears down the main window and routes its messages. The constructor derives
 * both database paths from the install folder and creates the keep-alive. It hands the
 * keep-alive's reconnect object to the timers, wires the timer and tray callbacks, and starts the
 * live feed. Create prefetches the tool bar pictures and shows the dialog, and Run adds a message
 * loop that lasts until exited_ is set. OnMessage first lets the weather hook watch each message
 * and the search hook claim it. Everything else goes to the layout, skin, timers, tray, keep-alive
 * or feed handlers. The destructor stops the feed and keep-alive before the window is destroyed.
 */
#include "board/ui/listing_board.h"

#include "app/client_app.h"
#include "board/tools_set_rows.h"
#include "board/ui/board_keep_alive.h"
#include "board/ui/board_messages.h"
#include "board/ui/html_list_common.h"
#include "controls/ui/message_loop.h"
#include "controls/ui/win_text.h"
#include "main_window.h"
#include "store/store_settings.h"

namespace ygz::ui {

namespace {

// Only the install folder is copied; both database paths are derived from it.
StoreSettings StoreOf(const ClientApp& app) {
  StoreSettings store;
  store.installFolder = app.Config().installFolder;
  return store;
}

}  // namespace

// keepAlive_ is declared before timers_, so it already exists when timers_ is given its reconnect
// object.
ListingBoard::ListingBoard(ClientApp& app, ListingBoardOptions options)
    : DialogBase(IDD_LISTING_BOARD, DialogStyle{false, false}),
      app_(app),
      options_(std::move(options)),
      mainDbPath_(StoreOf(app).MainDatabasePath()),
      cacheDbPath_(StoreOf(app).SecondDatabasePath()),
      keepAlive_(std::make_unique<BoardKeepAlive>(app_, mainDbPath_)),
      timers_(*this, app_, keepAlive_->Reconnect(), tray_, features_, layout_) {
  timers_.SetReconnectDue([this] { OnReconnectDue(); });
  tray_.SetOpenAction([this] { layout_.ShowOverWorkArea(); });
  // Request clients made from now on arm this window's reconnect timer.
  app_.SetReconnectTimer(&timers_);
  // The feed is created last, once the timers and the reconnect timer are connected.
  feed_ = std::make_unique<LiveFeed>(app_, *this, cacheDbPath_, options_.feedTiming);
}

ListingBoard::~ListingBoard() {
  // Stop is given WaitAndPump as its way to wait a number of milliseconds on this thread.
  if (feed_) feed_->Stop([](int waitMs) { WaitAndPump(waitMs); });
  keepAlive_->Stop();
  app_.SetReconnectTimer(nullptr);
  tray_.Remove();
  // Cleared before destruction, so WorkerWindow returns null and workers stop posting to a window
  // that is going.
  window_ = nullptr;
  timers_.Detach();
  // The window goes before the lists, brushes and fonts it uses.
  DestroyWindowNow();
  if (rowImages_) ImageList_Destroy(rowImages_);
}

HWND ListingBoard::Create() {
  // The tool bar is built last at start-up: its pictures follow the skin's
  // on the same thread and are mostly decoded by then.
  std::vector<ToolsSetRow> rows;
  // When the tool-set rows cannot be read, an empty picture list is prefetched.
  skin_.Prefetch(ReadToolsSetRows(mainDbPath_, rows) ? ToolBar::PicturesFor(rows, ToolMax()) : std::vector<int>{});
  HWND window = DialogBase::Create(nullptr);
  if (window) {
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
  }
  return window;
}

int ListingBoard::Run() {
  // Returns -1 without setting MainActive when the dialog could not be created.
  if (!Create()) return -1;
  app_.MainActive = true;
  RunMessageLoop([this] { return exited_; });
  return 0;
}

INT_PTR ListingBoard::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (weatherMessages_) weatherMessages_(message, wparam, lparam);
  // The weather hook's result is ignored; a true result from the search hook ends the message
  // here.
  if (searchMessages_ && searchMessages_(message, wparam, lparam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      // The handle is published to other threads, and the timers are attached, before OnInitDialog
      // runs.
      window_ = Handle();
      timers_.Attach(Handle());
      OnInitDialog();
      return FALSE;
    case WM_ERASEBKGND:
      // The erase is reported as done; the skin paints the whole window on WM_PAINT.
      return Reply(1);
    case WM_PAINT:
      skin_.OnPaint();
      return TRUE;
    case WM_NCHITTEST:
      // The coordinates go through short so that negative screen positions keep their sign.
      return Reply(layout_.HitTest(POINT{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))}));
    case WM_SIZE:
      // A minimized window is not laid out again.
      if (wparam != SIZE_MINIMIZED) layout_.Apply();
      return TRUE;
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
      info->ptMinTrackSize = POINT{800, 400};
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
      return skin_.OnCtlColor(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
    case WM_DRAWITEM:
      skin_.OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
      return TRUE;
    case WM_COMMAND:
      OnCommand(LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam));
      return TRUE;
    case WM_NOTIFY:
      OnNotify(*reinterpret_cast<const NMHDR*>(lparam));
      return TRUE;
    case WM_SYSCOMMAND:
      // The low four bits of wparam are masked off before the command is compared.
      if ((wparam & 0xFFF0) == kSysAbout) {
        features_.Open(ID_APP_ABOUT, Handle());
        return TRUE;
      }
      // Closing from the system menu or by WM_CLOSE only hides the window.
      if ((wparam & 0xFFF0) == SC_CLOSE) {
        ShowWindow(Handle(), SW_HIDE);
        return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      ShowWindow(Handle(), SW_HIDE);
      return TRUE;
    case WM_TIMER:
      timers_.OnTimer(wparam);
      return TRUE;
    case WM_LBUTTONDOWN:
      OnLButtonDown(POINT{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))});
      return TRUE;
    case kMsgTray:
      tray_.OnNotify(lparam);
      return TRUE;
    case kMsgAfterFirstPaint:
      OnAfterFirstPaint();
      return TRUE;
    case kMsgInsertListing:
      // wparam carries the record's address, and a non-zero lparam puts the row at the top.
      OnInsertListing(*reinterpret_cast<const ListingRecord*>(wparam), lparam != 0);
      return TRUE;
    case kMsgInsertListings:
      OnInsertListings(*reinterpret_cast<const std::vector<ListingRecord>*>(wparam), lparam != 0);
      return TRUE;
    case kMsgRedrawFeed:
      InvalidateRect(feedList_.Handle(), nullptr, FALSE);
      return TRUE;
    case kMsgFeedScrolled:
      // wparam and lparam are passed to ReloadPage as its two integers.
      feed_->ReloadPage(static_cast<int>(wparam), static_cast<int>(lparam));
      return TRUE;
    case kMsgMarkDealt:
      OnMarkDealt(*reinterpret_cast<const std::vector<std::int32_t>*>(wparam));
      return TRUE;
    case kMsgPollHandOver:
      OnPollHandOver(*reinterpret_cast<const FeedPollHandOver*>(wparam));
      return TRUE;
    case kMsgSetFeedCount:
      SetWindowTextUtf8(Item(IDC_FEED_COUNT), *reinterpret_cast<const std::string*>(wparam));
      return TRUE;
    case kMsgArmReconnect:
      timers_.OnArmMessage(static_cast<unsigned>(wparam));
      return TRUE;
    case kMsgKillReconnect:
      timers_.OnKillMessage();
      return TRUE;
    case kMsgUnreadMessages:
      timers_.ShowUnread(static_cast<int>(wparam), static_cast<int>(lparam));
      return TRUE;
    case kMsgShowPushed:
      keepAlive_->ShowNextPushed();
      return TRUE;
    case kMsgInsertSearch:
    case kMsgRedrawSearch:
    case kMsgNudgeSearch:
    case kMsgSearchTab:
    case kMsgPendingKeyword:
      // The keyword search connects here when it
      // arrive; until then the messages are accepted and ignored.
      return TRUE;
    // Also clears the tray icon, the handle and the timers when the window is destroyed some other
    // way than by the destructor; FALSE leaves default handling to run.
    case WM_DESTROY:
      tray_.Remove();
      window_ = nullptr;
      timers_.Detach();
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace ygz::ui
