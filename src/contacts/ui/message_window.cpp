/*
 * A two-tab message dialog. Reload builds the chat partner list from this user's address book rows
 * and from incoming chat messages, then reselects a partner, whose conversation ShowConversation
 * draws. ShowSystem caches the system messages that DeleteSystem and Close work on by row. Send
 * hands the message to a worker through Tasks() and restores the controls when the result comes
 * back on this thread. Every store access opens a fresh MessageStore for the session's current
 * user.
 */
#include "contacts/ui/message_window.h"

#include <algorithm>
#include <ctime>

#include <commctrl.h>

#include "app/client_app.h"
#include "base/local_time.h"
#include "board/ui/board_messages.h"
#include "contacts/message_poller.h"
#include "contacts_dialogs.h"
#include "controls/ui/board_message_box.h"
#include "controls/ui/dialog_skin.h"
#include "controls/ui/win_text.h"
#include "store/contact_tables.h"

namespace ygz::ui {

namespace {

// Controls of the 对话 tab; ShowTab shows these and hides kSystemControls, or the other way round.
constexpr int kChatControls[] = {IDC_MSG_PARTNERS, IDC_MSG_CONVERSATION, IDC_MSG_COMPOSE,
                                 IDC_MSG_STATUS,   IDC_MSG_SEND,         IDC_MSG_CLEAR};
constexpr int kSystemControls[] = {IDC_MSG_SUMMARY, IDC_MSG_SYSTEM_LIST, IDC_MSG_REFRESH, IDC_MSG_DELETE};

// The seconds are truncated and turned into milliseconds for LocalTime; if that fails, a zeroed tm
// is formatted instead.
std::string TimeText(double seconds) {
  const std::tm local = LocalTime(static_cast<std::int64_t>(seconds) * 1000).value_or(std::tm{});
  char text[32];
  std::strftime(text, sizeof text, "%m-%d %H:%M:%S", &local);
  return text;
}

// The list box takes UTF-16, so the UTF-8 text is widened first.
void AddLine(HWND list, const std::string& utf8) {
  const std::wstring text = Widen(utf8);
  SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace

MessageWindow::MessageWindow(ClientApp& app, std::string mainDbPath, int tab, std::int64_t partnerId,
                             std::string partnerName)
    : DialogBase(IDD_MESSAGE_WINDOW),
      app_(app),
      path_(std::move(mainDbPath)),
      tab_(tab),
      preselectId_(partnerId),
      preselectName_(std::move(partnerName)) {}

// Built anew on each call from the database path and the session's current user id.
MessageStore MessageWindow::Store() const {
  return MessageStore(path_, static_cast<std::int64_t>(app_.Session().Snapshot().userID));
}

void MessageWindow::OnInit() {
  SetWindowTextW(Handle(), L"消息");
  HWND tabs = Item(IDC_MSG_TABS);
  TabCtrl_SetItemSize(tabs, 100, 32);
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<wchar_t*>(L"对话");
  TabCtrl_InsertItem(tabs, 0, &item);
  item.pszText = const_cast<wchar_t*>(L"系统");
  TabCtrl_InsertItem(tabs, 1, &item);
  // The tab is shown before Reload so the right controls are visible while the lists fill.
  ShowTab(tab_);
  Reload();
}

void MessageWindow::ShowTab(int tab) {
  // Any value other than 1 falls back to the chat tab.
  tab_ = tab == 1 ? 1 : 0;
  TabCtrl_SetCurSel(Item(IDC_MSG_TABS), tab_);
  for (int id : kChatControls) ShowWindow(Item(id), tab_ == 0 ? SW_SHOW : SW_HIDE);
  for (int id : kSystemControls) ShowWindow(Item(id), tab_ == 1 ? SW_SHOW : SW_HIDE);
}

void MessageWindow::Reload() {
  const UserSessionData session = app_.Session().Snapshot();
  const auto user = static_cast<std::int64_t>(session.userID);
  // Kept so a reload triggered by the poller leaves the user's current choice selected.
  const std::int64_t remembered = selected_;
  partners_.clear();
  AddressBookTable contacts;
  // Only this user's contacts that have a service id become partners.
  contacts.SetFilter("FriendID != 0 AND UserID = ?", {user});
  // If the table does not open, the list starts empty and holds only the people who wrote.
  if (contacts.Open(path_)) {
    for (; !contacts.IsEOF(); contacts.MoveNext()) partners_.push_back({contacts.FriendID, contacts.FriendName});
  }
  for (const ChatMessage& message : Store().AllMessages()) {
    // Only chat messages (type 0) addressed to this user count.
    if (message.type != 0 || message.to != user) continue;
    auto partner = std::find_if(partners_.begin(), partners_.end(),
                                [&](const Partner& p) { return p.id == message.from; });
    if (partner == partners_.end()) {
      // A sender not in the address book goes to the front and is marked as an outsider.
      partners_.insert(partners_.begin(), Partner{message.from, message.fromName, true, 0});
      partner = partners_.begin();
    } else {
      // The sender moves to the front and the others keep their order: A,B,C and a message from C
      // give C,A,B.
      std::rotate(partners_.begin(), partner, partner + 1);
      partner = partners_.begin();
    }
    if (message.isNew) ++partner->unread;
  }
  // The partner given on opening is used once and then cleared; if absent, it is appended as an
  // outsider.
  if (preselectId_ != 0) {
    if (std::none_of(partners_.begin(), partners_.end(), [&](const Partner& p) { return p.id == preselectId_; })) {
      partners_.push_back({preselectId_, preselectName_, true, 0});
    }
    selected_ = preselectId_;
    preselectId_ = 0;
  } else {
    selected_ = remembered;
  }
  ShowPartners();
  // SelectPartner does nothing if the remembered id is no longer in the list.
  if (selected_ != 0) SelectPartner(selected_);
  ShowSystem();
}

void MessageWindow::ShowPartners() {
  HWND list = Item(IDC_MSG_PARTNERS);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (const Partner& partner : partners_) {
    // A partner with no name shows its id; unread messages add a count, as in "name (3)".
    std::string line = partner.name.empty() ? std::to_string(partner.id) : partner.name;
    if (partner.unread > 0) line += " (" + std::to_string(partner.unread) + ")";
    AddLine(list, line);
  }
}

void MessageWindow::SelectPartner(std::int64_t id) {
  const auto found = std::find_if(partners_.begin(), partners_.end(), [&](const Partner& p) { return p.id == id; });
  if (found == partners_.end()) return;
  selected_ = id;
  // The store is marked read only when there was something unread, and the list is redrawn to drop
  // the count; the store's answer is ignored.
  if (found->unread > 0) {
    found->unread = 0;
    (void)Store().MarkConversationRead(id);
    ShowPartners();
  }
  // ShowPartners adds the rows in vector order, so the vector index is also the row.
  SendMessageW(Item(IDC_MSG_PARTNERS), LB_SETCURSEL, static_cast<WPARAM>(found - partners_.begin()), 0);
  ShowConversation();
}

void MessageWindow::ShowConversation() {
  HWND list = Item(IDC_MSG_CONVERSATION);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  const auto user = static_cast<std::int64_t>(app_.Session().Snapshot().userID);
  for (const ChatMessage& message : Store().Conversation(selected_)) {
    // Each message takes two rows: the sender (我 for the user's own) with the time, then the
    // indented text.
    const bool own = message.from == user;
    AddLine(list, (own ? "我" : message.fromName) + " " + TimeText(message.time));
    AddLine(list, "    " + message.text);
  }
  // Scrolls so the last row, the newest message, is visible.
  const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  if (count > 0) SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(count - 1), 0);
}

void MessageWindow::ShowSystem() {
  // Cached so DeleteSystem and Close map list rows to the same messages shown.
  system_ = Store().SystemMessages();
  HWND list = Item(IDC_MSG_SYSTEM_LIST);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  int unread = 0;
  for (const ChatMessage& message : system_) {
    AddLine(list, message.text + "【" + message.fromName + "】");
    if (message.isNew) ++unread;
  }
  const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  if (count > 0) SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(count - 1), 0);
  SetWindowTextUtf8(Item(IDC_MSG_SUMMARY), "当前共有 " + std::to_string(system_.size()) + " 条消息，其中新消息 " +
                                               std::to_string(unread) + " 条");
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  // The tab title carries the unread count, as in 系统(2), or the plain title when there is none.
  std::wstring title = unread > 0 ? L"系统(" + std::to_wstring(unread) + L")" : L"系统";
  item.pszText = title.data();
  TabCtrl_SetItem(Item(IDC_MSG_TABS), 1, &item);
}

void MessageWindow::Send() {
  // One send at a time; the disabled button covers clicks, and this covers the Enter key.
  if (sending_) return;
  const std::string text = GetWindowTextUtf8(Item(IDC_MSG_COMPOSE));
  if (text.empty()) {
    BoardMessageBox(Handle(), L"不能发送空消息", L"提示", MB_OK, MB_ICONINFORMATION);
    return;
  }
  const auto partner = std::find_if(partners_.begin(), partners_.end(), [&](const Partner& p) { return p.id == selected_; });
  // The selection must still be in the list, since Reload may have dropped it.
  if (selected_ == 0 || partner == partners_.end()) {
    BoardMessageBox(Handle(), L"没有选择发送对象", L"提示", MB_OK, MB_ICONINFORMATION);
    return;
  }
  const UserSessionData session = app_.Session().Snapshot();
  const double now = static_cast<double>(app_.Time().NowMs()) / 1000.0;
  // The worker gets the path, the session and the message as its own copies rather than reading
  // the window's members.
  auto message = std::make_shared<ChatMessage>(OutgoingChat(session, partner->id, partner->name, text, now));
  sending_ = true;
  EnableWindow(Item(IDC_MSG_SEND), FALSE);
  SetDlgItemTextW(Handle(), IDC_MSG_STATUS, L"正在发送…");
  // If the work throws, done receives ChatSent::Failed, the last argument.
  Tasks().Run<ChatSent>("chat message (23)",
      [&app = app_, path = path_, session, message] {
        return SendChat(*app.NewRequestClient(), session, path, *message);
      },
      [this](ChatSent& sent) {
        // Runs on the window's thread; the button and status line are restored whatever the
        // outcome.
        sending_ = false;
        EnableWindow(Item(IDC_MSG_SEND), TRUE);
        SetDlgItemTextW(Handle(), IDC_MSG_STATUS, L"");
        if (sent == ChatSent::Failed) {
          // The text stays in the box to be sent again.
          BoardMessageBox(Handle(), L"消息发送失败，请稍后重试", L"提示", MB_OK, MB_ICONINFORMATION);
        } else {
          SetDlgItemTextW(Handle(), IDC_MSG_COMPOSE, L"");
          // The conversation is redrawn from the store so the sent message shows;
          // DeliveredNotStored still clears the box because the message went out.
          ShowConversation();
          if (sent == ChatSent::DeliveredNotStored)
            BoardMessageBox(Handle(), L"消息已发送，但未能保存到本机的聊天记录。", L"提示", MB_OK,
                            MB_ICONINFORMATION);
        }
        SetFocus(Item(IDC_MSG_COMPOSE));
      },
      ChatSent::Failed);
}

void MessageWindow::DeleteSystem() {
  HWND list = Item(IDC_MSG_SYSTEM_LIST);
  const auto count = SendMessageW(list, LB_GETSELCOUNT, 0, 0);
  if (count <= 0) {
    BoardMessageBox(Handle(), L"未选中要删除的消息", L"提示", MB_OK, MB_ICONINFORMATION);
    return;
  }
  // Sized to the selection count reported above, which LB_GETSELITEMS then fills.
  std::vector<int> rows(static_cast<std::size_t>(count));
  SendMessageW(list, LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(rows.data()));
  const std::wstring question = L"确定删除选中的" + std::to_wstring(count) + L"条消息？";
  if (BoardMessageBox(Handle(), question, L"提示", MB_OKCANCEL, MB_ICONQUESTION) != IDOK) return;
  const MessageStore store = Store();
  // Each selected row is checked against the cached list before its message id is used.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    if (*row >= 0 && static_cast<std::size_t>(*row) < system_.size()) (void)store.DeleteMessage(system_[*row].id, 1);
  }
  // Reread from the store so the list and counts match what is left.
  ShowSystem();
}

void MessageWindow::Close() {
  // Writes to the store only when a shown system message was still new.
  if (std::any_of(system_.begin(), system_.end(), [](const ChatMessage& m) { return m.isNew; })) {
    (void)Store().MarkSystemRead();
  }
  End(IDOK);
}

INT_PTR MessageWindow::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit();
      return TRUE;
    // The poller's notice of new messages refreshes both tabs.
    case kMsgUnreadMessages:
      Reload();
      return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      if (header->idFrom == IDC_MSG_TABS && header->code == TCN_SELCHANGE) {
        ShowTab(TabCtrl_GetCurSel(header->hwndFrom));
        return TRUE;
      }
      return FALSE;
    }
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_MSG_PARTNERS:
          if (HIWORD(wparam) == LBN_SELCHANGE) {
            const auto row = SendMessageW(Item(IDC_MSG_PARTNERS), LB_GETCURSEL, 0, 0);
            // LB_GETCURSEL gives -1 when nothing is selected, which the range check skips.
            if (row >= 0 && static_cast<std::size_t>(row) < partners_.size()) SelectPartner(partners_[row].id);
          }
          return TRUE;
        case IDC_MSG_SEND:
          Send();
          return TRUE;
        case IDC_MSG_CLEAR:
          SetDlgItemTextW(Handle(), IDC_MSG_COMPOSE, L"");
          return TRUE;
        case IDC_MSG_REFRESH:
          ShowSystem();
          return TRUE;
        case IDC_MSG_DELETE:
          DeleteSystem();
          return TRUE;
        case IDOK:
        case IDCANCEL:
        case IDC_MSG_CLOSE:
          Close();
          return TRUE;
        default:
          return FALSE;
      }
    case WM_DRAWITEM:
      // Draws the owner-drawn caption band with its close button.
      return DrawDialogCaption(lparam, IDC_MSG_BAND, IDC_MSG_CLOSE, L"消息");
    default:
      return FALSE;
  }
}

}  // namespace ygz::ui
