/*
 * Shows one listing and the actions on it: report, keep, add the publisher as a contact, leave a
 * message, send an SMS, and dial or copy one of up to four numbers. OnInit fills the controls and
 * creates the fonts and brush that the colour and hover handlers use later. The numbers_ vector
 * set there is indexed by every later phone click. Adding a contact runs as a task on copies of
 * the session and path. busy_ keeps the button disabled and Close ignored until the result
 * callback runs.
 */
#include "detail/ui/listing_detail_dialog.h"

#include <commctrl.h>

#include "app/client_app.h"
#include "base/clock.h"
#include "base/trim.h"
#include "cities/city_directory.h"
#include "contacts/address_book.h"
#include "contacts/ui/address_book_dialog.h"
#include "contacts/ui/contact_add_dialog.h"
#include "contacts/ui/message_window.h"
#include "contacts/ui/phone_actions.h"
#include "controls/ui/board_message_box.h"
#include "controls/ui/dialog_skin.h"
#include "controls/ui/popup_menu.h"
#include "controls/ui/win_text.h"
#include "detail/detail_requests.h"
#include "detail/favorites_store.h"
#include "detail/listing_detail.h"
#include "detail/ui/report_dialog.h"
#include "detail_dialogs.h"
#include "list_icons.h"
#include "tools/ui/sms_send_dialog.h"

namespace ygz::ui {

namespace {

// These are the phone labels in order; label i shows numbers_[i], so their count matches
// PhoneNumbers' limit of four.
constexpr int kPhoneLabels[] = {IDC_DETAIL_PHONE1, IDC_DETAIL_PHONE2, IDC_DETAIL_PHONE3, IDC_DETAIL_PHONE4};
constexpr COLORREF kPublisherColour = RGB(0, 97, 197);

HICON SharedIcon(int id) {
  // LR_SHARED icons are owned by the system, so the dialog does not destroy them.
  return static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON, 16, 16, LR_SHARED));
}

}  // namespace

ListingDetailDialog::ListingDetailDialog(ClientApp& app, std::string mainDbPath, ListingRecord listing)
    : DialogBase(IDD_LISTING_DETAIL), app_(app), path_(std::move(mainDbPath)), listing_(std::move(listing)) {}

ListingDetailDialog::~ListingDetailDialog() { DestroyWindowNow(); }

void ListingDetailDialog::Info(const std::wstring& text) {
  BoardMessageBox(Handle(), text, L"提示", MB_OK, MB_ICONINFORMATION);
}

bool ListingDetailDialog::OwnListing() const {
  // Both ids are compared as 64-bit values; the result is true when the logged-in user published
  // the listing.
  return static_cast<std::int64_t>(listing_.userID) == static_cast<std::int64_t>(app_.Session().Snapshot().userID);
}

void ListingDetailDialog::AddTooltip(HWND tips, int control, const wchar_t* text) {
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // TTF_IDISHWND makes uId the control's handle, and TTF_SUBCLASS lets the tooltip see mouse moves
  // over it without the dialog relaying them.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = Handle();
  tool.uId = reinterpret_cast<UINT_PTR>(Item(control));
  tool.lpszText = const_cast<wchar_t*>(text);
  SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void ListingDetailDialog::OnInit() {
  SetWindowTextW(Handle(), L"详细信息");
  const std::int64_t now = SystemClock::Instance().NowMs();
  SetWindowTextUtf8(Item(IDC_DETAIL_CONTENT), DetailContentText(listing_, now));
  SetWindowTextUtf8(Item(IDC_DETAIL_CONTACT), listing_.contact);
  // Only labels that get a number are shown here.
  numbers_ = PhoneNumbers(Trim(listing_.phone));
  for (std::size_t i = 0; i < numbers_.size(); ++i) {
    HWND label = Item(kPhoneLabels[i]);
    SetWindowTextUtf8(label, numbers_[i]);
    ShowWindow(label, SW_SHOW);
  }

  // This is true only when state is 2.
  const bool dealt = listing_.state - 1 == 1;
  const bool vip = listing_.userLevel == 0;
  SendMessageW(Item(IDC_DETAIL_DEAL_ICON), STM_SETICON,
               reinterpret_cast<WPARAM>(SharedIcon(dealt ? IDI_ROW_DEALT : IDI_ROW_OPEN)), 0);
  SendMessageW(Item(IDC_DETAIL_LEVEL_ICON), STM_SETICON,
               reinterpret_cast<WPARAM>(SharedIcon(vip ? IDI_ROW_LEVEL_BASIC : IDI_ROW_LEVEL_HIGHER)), 0);
  SetWindowTextW(Item(IDC_DETAIL_DEAL_LABEL), dealt ? L"成交" : L"未成交");
  // The tooltip window belongs to the dialog and goes with it.
  HWND tips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr, nullptr, nullptr);
  if (tips) {
    AddTooltip(tips, IDC_DETAIL_DEAL_ICON, dealt ? L"成交" : L"未成交");
    AddTooltip(tips, IDC_DETAIL_LEVEL_ICON, vip ? L"vip" : L"普通用户");
    for (std::size_t i = 0; i < numbers_.size(); ++i) AddTooltip(tips, kPhoneLabels[i], L"单击拨打或复制此号码");
  }

  LOGFONTW base{};
  // The plain and hover fonts copy the dialog's font, so a hovered label changes only its weight
  // and underline.
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0)), sizeof base, &base);
  plainFont_.Reset(CreateFontIndirectW(&base));
  LOGFONTW hover = base;
  hover.lfWeight = FW_BOLD;
  hover.lfUnderline = TRUE;
  hoverFont_.Reset(CreateFontIndirectW(&hover));
  // 10.5 points of 宋体 at 96 dots per inch.
  publisherFont_.Reset(CreateFontW(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0,
                                   L"宋体"));
  for (int id : {IDC_DETAIL_PUBLISHER, IDC_DETAIL_CONTACT}) {
    // DestroyWindowNow in the destructor runs before the members are destroyed, so these controls
    // never hold a deleted font.
    SendMessageW(Item(id), WM_SETFONT, reinterpret_cast<WPARAM>(publisherFont_.Get()), FALSE);
  }
  // This white brush backs the deal label in WM_CTLCOLORSTATIC.
  dealBrush_.Reset(CreateSolidBrush(RGB(255, 255, 255)));
  // Focus starts on the keep button; WM_INITDIALOG returns FALSE so that this focus stands.
  SetFocus(Item(IDC_DETAIL_KEEP));
}

void ListingDetailDialog::Report() {
  // The reported content is the shown text with its tags, read back from the control.
  ReportDialog dialog(app_, ListingIdText(listing_), GetWindowTextUtf8(Item(IDC_DETAIL_CONTENT)));
  dialog.DoModal(Handle());
}

void ListingDetailDialog::Keep() {
  const FavoritesStore store(path_, static_cast<std::int64_t>(app_.Session().Snapshot().userID));
  switch (store.Keep(listing_)) {
    case FavoritesStore::KeepResult::AlreadyKept:
      Info(L"该条信息已经被收藏过了");
      return;
    case FavoritesStore::KeepResult::Kept:
      Info(L"成功收藏至收藏夹");
      return;
    case FavoritesStore::KeepResult::Failed:
      Info(L"收藏至收藏夹失败");
      return;
  }
}

void ListingDetailDialog::AddPublisher() {
  // While a request is running, another click does nothing.
  if (busy_) return;
  const UserSessionData session = app_.Session().Snapshot();
  const auto publisher = static_cast<std::int64_t>(listing_.userID);
  if (OwnListing()) {
    Info(L"发布消息的为本人，无法将自己添加为联系人");
    return;
  }
  const AddressBookStore book(path_, static_cast<std::int64_t>(session.userID));
  // When the address book cannot be listed, the duplicate check is skipped and the request goes
  // ahead.
  if (const auto contacts = book.List()) {
    for (const Contact& contact : *contacts) {
      if (contact.friendId == publisher) {
        Info(L"通讯录中已经有此消息发布者的信息");
        return;
      }
    }
  }
  busy_ = true;
  EnableWindow(Item(IDC_DETAIL_ADD_CONTACT), FALSE);
  SetDlgItemTextW(Handle(), IDC_DETAIL_STATUS, L"正在添加联系人…");
  // The worker gets copies of the session, path and publisher id; only app is captured by
  // reference.
  Tasks().Run<AddPublisherResult>("contact card (26, 27)",
      [&app = app_, session, path = path_, publisher] {
        return ygz::AddPublisher(*app.NewRequestClient(), session, path, publisher,
                                 [&path](const std::string& code) { return CityNameForCode(path, code); });
      },
      [this](AddPublisherResult& result) {
        busy_ = false;
        EnableWindow(Item(IDC_DETAIL_ADD_CONTACT), TRUE);
        SetDlgItemTextW(Handle(), IDC_DETAIL_STATUS, L"");
        // A publisher the service does not know ends the action silently.
        if (result == AddPublisherResult::NoCard) return;
        if (result == AddPublisherResult::NotAdded) {
          Info(L"加入通信录失败，请稍后重试");
          return;
        }
        if (result == AddPublisherResult::AddedNotStored)
          Info(kAddedNotStoredText);
        // Added and AddedNotStored both go on to show the address book.
        AddressBookDialog(app_, path_).DoModal(Handle());
      },
      AddPublisherResult::NoCard);
}

void ListingDetailDialog::LeaveMessage() {
  if (OwnListing()) {
    Info(L"发布信息者为本人，无法自己给自己留言");
    return;
  }
  // A contact made only of blanks counts as missing.
  if (Trim(listing_.contact).empty()) {
    Info(L"对方发布信息时，填写内容不全！");
    return;
  }
  MessageWindow(app_, path_, 0, static_cast<std::int64_t>(listing_.userID), listing_.contact).DoModal(Handle());
}

void ListingDetailDialog::SendSms() {
  if (OwnListing()) {
    Info(L"发布消息者为本人，自己无法给自己发短息");
    return;
  }
  // With no 11-character number, the SMS dialog opens with an empty recipient.
  SmsSendDialog(app_, SmsRecipient(numbers_)).DoModal(Handle());
}

void ListingDetailDialog::Dial(std::size_t index) {
  if (index >= numbers_.size()) return;
  // Dialing needs isFirstCall to be 1; otherwise the message names the configured hotline.
  if (app_.Session().Snapshot().isFirstCall != 1) {
    Info(L"   你暂时不具有抢拨的功能\n如你需要请联系我们的客服人员\n   客服电话：" +
         Widen(app_.Config().serviceHotline));
    return;
  }
  DialNumber(Handle(), numbers_[index]);
}

void ListingDetailDialog::Copy(std::size_t index) {
  if (index >= numbers_.size()) return;
  // The status line changes only when the copy succeeded.
  if (CopyNumber(Handle(), numbers_[index]))
    SetDlgItemTextW(Handle(), IDC_DETAIL_STATUS, (L"已复制 " + Widen(numbers_[index])).c_str());
}

void ListingDetailDialog::OfferNumber(std::size_t index) {
  if (index >= numbers_.size()) return;
  // Without the right to dial, the number explains why, as it always did.
  if (app_.Session().Snapshot().isFirstCall != 1) {
    Dial(index);
    return;
  }
  enum : UINT { kDial = 1, kCopy = 2 };
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  const std::wstring number = Widen(numbers_[index]);
  AppendMenuW(menu, MF_STRING, kDial, (L"拨打 " + number).c_str());
  AppendMenuW(menu, MF_STRING, kCopy, (L"复制 " + number).c_str());
  RECT label{};
  // The menu opens under the label's lower-left corner, in screen coordinates.
  GetWindowRect(Item(kPhoneLabels[index]), &label);
  // TPM_RETURNCMD returns the chosen id instead of posting WM_COMMAND, and 0 when the menu is
  // dismissed, which matches neither action.
  const UINT chosen = static_cast<UINT>(TrackOwnedMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY,
                                                       POINT{label.left, label.bottom}, Handle()));
  // The menu is destroyed before acting, so dialing or copying runs without it.
  DestroyMenu(menu);
  if (chosen == kDial) Dial(index);
  if (chosen == kCopy) Copy(index);
}

void ListingDetailDialog::Hover(HWND label) {
  // Fonts change only when the hovered label changes: the old label goes back to the plain font
  // and the new one gets the hover font. nullptr just clears the hover.
  if (label == hovered_) return;
  for (HWND changed : {hovered_, label}) {
    if (!changed) continue;
    SendMessageW(changed, WM_SETFONT,
                 reinterpret_cast<WPARAM>(changed == label ? hoverFont_.Get() : plainFont_.Get()), TRUE);
  }
  hovered_ = label;
}

INT_PTR ListingDetailDialog::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit();
      // FALSE keeps the focus that OnInit set on the keep button.
      return FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      for (std::size_t i = 0; i < std::size(kPhoneLabels); ++i) {
        // Phone labels act only on STN_CLICKED; their other notifications fall to the switch and
        // end as FALSE.
        if (id == kPhoneLabels[i] && HIWORD(wparam) == STN_CLICKED) {
          OfferNumber(i);
          return TRUE;
        }
      }
      switch (id) {
        case IDC_DETAIL_REPORT:
          Report();
          return TRUE;
        case IDC_DETAIL_KEEP:
          Keep();
          return TRUE;
        case IDC_DETAIL_ADD_CONTACT:
          AddPublisher();
          return TRUE;
        case IDC_DETAIL_MESSAGE:
          LeaveMessage();
          return TRUE;
        case IDC_DETAIL_SMS:
          SendSms();
          return TRUE;
        case IDOK:
          // Enter runs the focused button, as the buttons are not default.
          if (HWND focus = GetFocus(); focus && GetParent(focus) == Handle()) {
            const int focused = GetDlgCtrlID(focus);
            // A focused OK button is skipped, so the message does not send itself again.
            if (focused != IDOK) SendMessageW(Handle(), WM_COMMAND, MAKEWPARAM(focused, BN_CLICKED), 0);
          }
          return TRUE;
        case IDCANCEL:
        case IDC_DETAIL_CLOSE:
          // Close is ignored while a contact is being added, so the dialog stays until the result
          // callback has cleared busy_.
          if (!busy_) End(IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    }
    case WM_SETCURSOR: {
      HWND over = reinterpret_cast<HWND>(wparam);
      // wparam is the window under the cursor; only direct children whose id is a phone label
      // count.
      const bool phone = over != Handle() && GetParent(over) == Handle() &&
                         [id = GetDlgCtrlID(over)] {
                           for (int label : kPhoneLabels) {
                             if (id == label) return true;
                           }
                           return false;
                         }();
      Hover(phone ? over : nullptr);
      if (!phone) return FALSE;
      SetCursor(LoadCursorW(nullptr, IDC_HAND));
      // Answering TRUE keeps the system from putting back the class cursor over the hand.
      return Reply(TRUE);
    }
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wparam);
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lparam));
      if (id == IDC_DETAIL_DEAL_LABEL) {
        SetTextColor(dc, RGB(255, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
        return reinterpret_cast<INT_PTR>(dealBrush_.Get());
      }
      // The content control keeps the default colours.
      if (id == IDC_DETAIL_CONTENT) return FALSE;
      bool coloured = id == IDC_DETAIL_PUBLISHER || id == IDC_DETAIL_CONTACT;
      for (int label : kPhoneLabels) coloured = coloured || id == label;
      if (!coloured) return FALSE;
      SetTextColor(dc, kPublisherColour);
      SetBkColor(dc, skin::kBackground);
      // Publisher, contact and phone labels draw in blue on the skin's background.
      return reinterpret_cast<INT_PTR>(BackgroundBrush());
    }
    case WM_DRAWITEM:
      return DrawDialogCaption(lparam, IDC_DETAIL_TITLE, IDC_DETAIL_CLOSE, L"详细信息");
    default:
      return FALSE;
  }
}

}  // namespace ygz::ui
