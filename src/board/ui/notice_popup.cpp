/*
 * A small popup at the screen's lower right that shows a kind caption, UTF-8 text and an optional
 * link. It is first placed with its top at the taskbar's top, moves up by its own height after 500
 * ms, and ends itself after 5 seconds. The link is shown and opened only for http addresses
 * accepted by IsHttpUrl. It opens through opener_, which defaults to OpenWebPage. Hovering the
 * link swaps its font and colour. Destruction runs closed_ whichever way the popup ends.
 */
#include "board/ui/notice_popup.h"

#include <utility>

#include "base/http_url.h"
#include "contacts_dialogs.h"
#include "controls/ui/dialog_skin.h"
#include "controls/ui/shell_open.h"
#include "controls/ui/win_text.h"

namespace ygz::ui {

namespace {

constexpr UINT_PTR kTimerRise = 1;
constexpr UINT_PTR kTimerClose = 2;
constexpr int kWidth = 260;
constexpr int kHeight = 150;
constexpr int kBandHeight = 28;

int TaskBarHeight() {
  HWND bar = FindWindowW(L"Shell_TrayWnd", nullptr);
  RECT r{};
  // No taskbar window, or no rectangle for it, gives 0, so the popup measures from the screen's
  // bottom.
  if (!bar || !GetWindowRect(bar, &r)) return 0;
  return r.bottom - r.top;
}

}  // namespace

NoticePopup::NoticePopup(int kind, std::string text, std::string link, LinkOpener opener)
    : DialogBase(IDD_NOTICE_POPUP, DialogStyle{true, false}),
      kind_(kind),
      text_(std::move(text)),
      link_(std::move(link)),
      opener_(std::move(opener)) {
  // Without an opener, links go to OpenWebPage.
  if (!opener_) opener_ = [](const std::string& url) { OpenWebPage(url); };
}

NoticePopup::~NoticePopup() { DestroyWindowNow(); }

const wchar_t* NoticePopup::KindCaption(int kind) {
  switch (kind) {
    case 1:
      return L"通知:";
    case 2:
      return L"警告:";
    default:
      return L"提示:";
  }
}

void NoticePopup::OpenLink() {
  // The link comes from the service: only web pages, never a file or a program.
  if (linkOffered_ && IsHttpUrl(link_)) opener_(link_);
}

void NoticePopup::OnInit() {
  SetWindowTextW(Handle(), L"提示");
  SetDlgItemTextW(Handle(), IDC_NOTICE_POPUP_KIND, KindCaption(kind_));
  SetWindowTextUtf8(Item(IDC_NOTICE_POPUP_TEXT), text_);
  // An empty or non-http link hides the link control, and OpenLink then does nothing.
  linkOffered_ = !link_.empty() && IsHttpUrl(link_);
  ShowWindow(Item(IDC_NOTICE_POPUP_LINK), linkOffered_ ? SW_SHOW : SW_HIDE);
  // Both fonts are 12-pixel underlined YaHei; the hover font is also bold and italic.
  linkFont_.Reset(CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, TRUE, 0, GB2312_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0,
                              L"Microsoft YaHei"));
  hoverFont_.Reset(CreateFontW(-12, 0, 0, 0, FW_BOLD, TRUE, TRUE, 0, GB2312_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0,
                               L"Microsoft YaHei"));
  SendMessageW(Item(IDC_NOTICE_POPUP_LINK), WM_SETFONT, reinterpret_cast<WPARAM>(linkFont_.Get()), FALSE);
  // Starts unrisen, with its top at the taskbar's top; the rise timer lifts it later.
  Place(false);
  SetTimer(Handle(), kTimerRise, 500, nullptr);
  SetTimer(Handle(), kTimerClose, 5000, nullptr);
}

void NoticePopup::Place(bool risen) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  const int barTop = screenHeight - TaskBarHeight();
  // With a 1080-pixel screen and a 40-pixel taskbar, barTop is 1040: the popup starts at 1040 and
  // rises to 890.
  const int y = risen ? barTop - kHeight : barTop;
  SetWindowPos(Handle(), HWND_TOPMOST, screenWidth - kWidth, y, kWidth, kHeight, SWP_NOACTIVATE);
  RECT client;
  GetClientRect(Handle(), &client);
  MoveWindow(Item(IDC_NOTICE_POPUP_BAND), 0, 0, client.right, kBandHeight, TRUE);
  MoveWindow(Item(IDC_NOTICE_POPUP_CLOSE), client.right - 28, 3, 24, 22, TRUE);
  MoveWindow(Item(IDC_NOTICE_POPUP_KIND), 12, kBandHeight + 8, client.right - 24, 20, TRUE);
  // The text fills the space between the kind line and the link; a 150-pixel client leaves 150 -
  // 28 - 58 = 64 pixels.
  MoveWindow(Item(IDC_NOTICE_POPUP_TEXT), 12, kBandHeight + 30, client.right - 24, client.bottom - kBandHeight - 58,
             TRUE);
  MoveWindow(Item(IDC_NOTICE_POPUP_LINK), client.right - 72, client.bottom - 26, 60, 20, TRUE);
  // The rounded region is applied again after every move and resize.
  ApplyRoundedRegion(Handle());
}

void NoticePopup::SetHover(bool hover) {
  // An unchanged state sends nothing, so the WM_SETCURSOR traffic does not reset the font over and
  // over.
  if (hover == hover_) return;
  hover_ = hover;
  SendMessageW(Item(IDC_NOTICE_POPUP_LINK), WM_SETFONT,
               reinterpret_cast<WPARAM>(hover ? hoverFont_.Get() : linkFont_.Get()), TRUE);
}

INT_PTR NoticePopup::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit();
      return FALSE;  // not activated: the notice must not take the focus
    case WM_TIMER:
      if (wparam == kTimerRise) {
        // Each timer is killed on its first tick, so the rise and the close each happen once.
        KillTimer(Handle(), kTimerRise);
        Place(true);
      } else if (wparam == kTimerClose) {
        KillTimer(Handle(), kTimerClose);
        End(IDCANCEL);
      }
      return TRUE;
    case WM_SETCURSOR: {
      const bool onLink = reinterpret_cast<HWND>(wparam) == Item(IDC_NOTICE_POPUP_LINK);
      SetHover(onLink);
      // Away from the link, FALSE leaves the cursor to default handling; on it, the hand cursor is
      // set and TRUE is the reply.
      if (!onLink) return FALSE;
      SetCursor(LoadCursorW(nullptr, IDC_HAND));
      return Reply(TRUE);
    }
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wparam);
      SetBkMode(dc, TRANSPARENT);
      const HWND control = reinterpret_cast<HWND>(lparam);
      if (control == Item(IDC_NOTICE_POPUP_LINK)) {
        SetTextColor(dc, hover_ ? RGB(255, 0, 0) : skin::kLink);
      } else if (control == Item(IDC_NOTICE_POPUP_KIND)) {
        // The caption of kind 2 is red; the others use the link colour.
        SetTextColor(dc, kind_ == 2 ? RGB(200, 40, 40) : skin::kLink);
      } else {
        SetTextColor(dc, skin::kText);
      }
      // Text is drawn transparently over the dialog's own background brush.
      return reinterpret_cast<INT_PTR>(BackgroundBrush());
    }
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_NOTICE_POPUP_LINK:
          // Only a click notification from the link opens it.
          if (HIWORD(wparam) == STN_CLICKED) OpenLink();
          return TRUE;
        case IDC_NOTICE_POPUP_CLOSE:
        case IDCANCEL:
          End(IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_DESTROY:
      // Tells the owner the popup is gone, whether it was closed by the timer, the close button or
      // cancel.
      if (closed_) closed_();
      return FALSE;
    case WM_DRAWITEM:
      return DrawDialogCaption(lparam, IDC_NOTICE_POPUP_BAND, IDC_NOTICE_POPUP_CLOSE, L"消息提醒");
    default:
      return FALSE;
  }
}

}  // namespace ygz::ui
