/*
 * Shows the signed-in user's drafts in a list view whose rows match the indexes of drafts_, and
 * lets the user edit, save, send or delete the selected one. Fill rereads the database and
 * rebuilds both. It runs on opening, after each save or delete, and whenever the shared scheduler
 * reports an outcome through the callback set in OnInit. Sending goes through that scheduler,
 * which runs the exchange on a worker; the life_ token lets a completion that arrives after the
 * window is gone do nothing.
 */
#include "publish/ui/draft_box_window.h"

#include <commctrl.h>

#include "base/time_text.h"
#include "controls/ui/board_message_box.h"
#include "controls/ui/dialog_skin.h"
#include "controls/ui/win_text.h"
#include "platform/wide_text.h"
#include "publish/publish_records.h"
#include "publish/ui/list_columns.h"
#include "publish_history.h"

namespace ygz::ui {

DraftBoxWindow::DraftBoxWindow(ClientApp& app, std::string mainDbPath, DraftScheduler& scheduler)
    : DialogBase(IDD_DRAFT_BOX), app_(app), mainDbPath_(std::move(mainDbPath)), scheduler_(scheduler) {}

DraftBoxWindow::~DraftBoxWindow() {
  // Clears the scheduler's callback first, so a later outcome cannot call Fill on a destroyed
  // window.
  scheduler_.SetChanged({});
  DestroyWindowNow();
}

std::int64_t DraftBoxWindow::UserId() const { return static_cast<std::int64_t>(app_.Session().Snapshot().userID); }

INT_PTR DraftBoxWindow::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit();
      return TRUE;
    case WM_DRAWITEM:
      return DrawDialogCaption(lparam, IDC_DRAFT_BAND, IDC_DRAFT_CLOSE, L"草稿箱", 18) ? TRUE : FALSE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      if (header->idFrom == IDC_DRAFT_LIST && header->code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lparam);
        // Only a row becoming selected refreshes the text box; a deselection keeps it.
        if (change->uNewState & LVIS_SELECTED) ShowChosen();
        return TRUE;
      }
      return FALSE;
    }
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDCANCEL:
        case IDC_DRAFT_CLOSE:
          End(IDCANCEL);
          return TRUE;
        case IDOK:
        case IDC_DRAFT_SEND:
          SendChosen();
          return TRUE;
        case IDC_DRAFT_SAVE:
          Save();
          return TRUE;
        case IDC_DRAFT_DELETE:
          DeleteChosen();
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

void DraftBoxWindow::OnInit() {
  SetWindowTextW(Handle(), L"草稿箱");
  HWND list = Item(IDC_DRAFT_LIST);
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  const ListColumn columns[] = {
      {L"类型", 70}, {L"线路", 120}, {L"内容", 200}, {L"保存时间", 120}, {L"状态", 70}};
  AddListColumns(list, columns);
  // The edit box holds at most 2000 characters.
  SendMessageW(Item(IDC_DRAFT_TEXT), EM_LIMITTEXT, 2000, 0);
  // From here on every scheduler outcome refreshes the list, including those of sendings the timer
  // started.
  scheduler_.SetChanged([this] { Fill(); });
  Fill();
  ApplyRoundedRegion(Handle());
}

int DraftBoxWindow::RowCount() const { return ListView_GetItemCount(Item(IDC_DRAFT_LIST)); }

void DraftBoxWindow::Fill() {
  HWND list = Item(IDC_DRAFT_LIST);
  drafts_ = ReadDrafts(mainDbPath_, UserId());
  ListView_DeleteAllItems(list);
  for (std::size_t i = 0; i < drafts_.size(); ++i) {
    const Draft& d = drafts_[i];
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(i);
    // fabufangsi 1 shows as a vehicle listing; any other value shows as cargo.
    item.pszText = const_cast<wchar_t*>(d.fabufangsi == 1 ? L"有车求货" : L"有货求车");
    const int row = ListView_InsertItem(list, &item);
    // The route is from place alone without a destination, otherwise "A->B". The status is "2" for
    // waiting, kMaybePublishedClass for maybe published, and any other value is pending.
    const std::wstring texts[] = {Widen(d.fromplace + (d.toplace.empty() ? "" : "->" + d.toplace)), Widen(d.content),
                                  Widen(ReadableStamp(d.fbdatatime)), d.divide == "2"                    ? L"等待发送"
                                  : d.divide == kMaybePublishedClass ? L"可能已发布"
                                                                     : L"待处理"};
    // The four texts fill columns 1 to 4; column 0 came with the insert.
    for (int c = 0; c < 4; ++c) ListView_SetItemText(list, row, c + 1, const_cast<wchar_t*>(texts[c].c_str()));
  }
  // With no drafts the text stays empty and the buttons are disabled; otherwise row 0 is selected
  // and its text shown.
  SetWindowTextW(Item(IDC_DRAFT_TEXT), L"");
  const bool any = !drafts_.empty();
  for (int id : {IDC_DRAFT_SAVE, IDC_DRAFT_SEND, IDC_DRAFT_DELETE}) EnableWindow(Item(id), any);
  if (any) Choose(0);
}

void DraftBoxWindow::Choose(int row) {
  HWND list = Item(IDC_DRAFT_LIST);
  ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ShowChosen();
}

const Draft* DraftBoxWindow::Chosen() const {
  const int row = ListView_GetNextItem(Item(IDC_DRAFT_LIST), -1, LVNI_SELECTED);
  // No selection, or a row beyond drafts_, gives nullptr.
  if (row < 0 || row >= static_cast<int>(drafts_.size())) return nullptr;
  return &drafts_[static_cast<std::size_t>(row)];
}

void DraftBoxWindow::ShowChosen() {
  if (const Draft* draft = Chosen()) SetWindowTextUtf8(Item(IDC_DRAFT_TEXT), draft->content);
}

void DraftBoxWindow::Save() {
  const Draft* draft = Chosen();
  if (!draft) return;
  const std::string text = GetWindowTextUtf8(Item(IDC_DRAFT_TEXT));
  // A text of only blanks, tabs and line breaks is refused and nothing is written.
  if (text.find_first_not_of(" \r\n\t") == std::string::npos) {
    BoardMessageBox(Handle(), L"信息内容不能为空", L"提示", MB_OK, MB_ICONINFORMATION);
    return;
  }
  // The row is taken before Fill, which replaces drafts_ and leaves the pointer pointing at
  // nothing.
  const int row = static_cast<int>(draft - drafts_.data());
  if (!ChangeDraftContent(mainDbPath_, UserId(), draft->rowId, text)) {
    BoardMessageBox(Handle(), L"草稿未能保存，请稍后再试。", L"提示", MB_OK, MB_ICONINFORMATION);
    return;
  }
  Fill();
  // Fill selects row 0, so the saved row is selected again.
  Choose(row);
  SetStatus(L"已保存");
}

void DraftBoxWindow::SendChosen() {
  const Draft* draft = Chosen();
  if (!draft) return;
  // The text as shown is what goes: unsaved changes are kept first.
  const std::string text = GetWindowTextUtf8(Item(IDC_DRAFT_TEXT));
  Draft sending = *draft;
  // The shown text is sent only when it differs and its save succeeds; if the save fails, the
  // stored text goes instead.
  if (text != draft->content && ChangeDraftContent(mainDbPath_, UserId(), draft->rowId, text)) sending.content = text;
  // The callback holds only a weak reference: once the window is destroyed, life_ is released and
  // the callback returns before touching any control.
  const std::weak_ptr<int> life = life_;
  const bool started = scheduler_.Send(sending, [this, life](DraftSent outcome, const std::string& message) {
    if (life.expired()) return;
    EnableWindow(Item(IDC_DRAFT_SEND), !drafts_.empty());
    if (outcome == DraftSent::Published) {
      SetStatus(L"发布成功");
    } else if (outcome == DraftSent::Kept) {
      SetStatus(L"");
      BoardMessageBox(Handle(), L"网络不通，草稿已保留，请稍后再试。", L"提示", MB_OK, MB_ICONINFORMATION);
    } else {
      SetStatus(L"");
      BoardMessageBox(Handle(), Widen(message), L"提示", MB_OK, MB_ICONINFORMATION);
    }
  });
  // False means another draft is on its way, from the timer or an earlier press; this one is not
  // queued and must be sent again.
  if (!started) {
    SetStatus(L"正在发送另一条草稿…");
    return;
  }
  EnableWindow(Item(IDC_DRAFT_SEND), FALSE);
  SetStatus(L"正在发送…");
}

void DraftBoxWindow::DeleteChosen() {
  const Draft* draft = Chosen();
  if (!draft) return;
  // Deletion follows only an OK; the list is reread afterwards whatever the delete did.
  if (BoardMessageBox(Handle(), L"确定删除这条草稿？", L"提示", MB_OKCANCEL, MB_ICONQUESTION) != IDOK) return;
  DeleteDraftRow(mainDbPath_, UserId(), draft->rowId);
  Fill();
  SetStatus(L"");
}

void DraftBoxWindow::SetStatus(const wchar_t* text) { SetWindowTextW(Item(IDC_DRAFT_STATUS), text); }

// The window lives on the stack for the modal run; its destructor detaches the scheduler callback.
void RunDraftBox(HWND owner, ClientApp& app, const std::string& mainDbPath, DraftScheduler& scheduler) {
  DraftBoxWindow window(app, mainDbPath, scheduler);
  window.DoModal(owner);
}

}  // namespace ygz::ui
