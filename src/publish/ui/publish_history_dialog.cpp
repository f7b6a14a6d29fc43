/*
 * Modal dialog that lists the user's published history from the local database in a virtual list
 * view, with a check mark per row kept in a vector beside it. Fill reloads lines_ and resets
 * ticked_ to the same length, and OnDisplayInfo answers the list's requests from both. Republish
 * and Operate read the ticked records, send one request on a background task, and update the rows
 * when it completes. While a request is out, busy_ blocks list clicks and every command except
 * closing. Take stores the ticked record in pick_ and ends with IDOK, and ChooseHistoryRow returns
 * that record to its caller.
 */
#include "publish/ui/publish_history_dialog.h"

#include <commctrl.h>

#include <algorithm>

#include "controls/ui/board_message_box.h"
#include "controls/ui/csv_export.h"
#include "controls/ui/dialog_skin.h"
#include "controls/ui/win_text.h"
#include "detail/ui/listing_summary_dialog.h"
#include "platform/wide_text.h"
#include "publish/ui/list_columns.h"
#include "publish_history.h"

namespace ygz::ui {
namespace {

// Outcome of one request sent from a worker: the client's return code and the reply. result stays
// -1 until SendRequest sets it.
struct Sent {
  int result = -1;
  Json::Value reply;
};

std::wstring WindowText(HWND window) {
  // Sized for the text plus its terminator, then cut to the count GetWindowTextW actually copied,
  // so no trailing zeros remain.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The record's contacts and numbers as the short view shows them.
std::string JoinedContacts(const HistoryPick& pick) {
  // Contact2 is appended after a space only when it is not empty.
  return pick.Contact2.empty() ? pick.Contact1 : pick.Contact1 + " " + pick.Contact2;
}

std::string JoinedPhones(const HistoryPick& pick) {
  std::string phones = pick.Phone1;
  // Appends only the non-empty numbers. For example, Phone1 "a", Phone2 empty and Phone3 "c" give
  // "a c".
  for (const std::string* more : {&pick.Phone2, &pick.Phone3, &pick.Phone4}) {
    if (!more->empty()) phones += " " + *more;
  }
  return phones;
}

}  // namespace

PublishHistoryDialog::PublishHistoryDialog(ClientApp& app, std::string mainDbPath, const PublishWindows* windows,
                                           DealtMarker markDealt)
    : DialogBase(IDD_PUBLISH_HISTORY),
      app_(app),
      mainDbPath_(std::move(mainDbPath)),
      windows_(windows),
      markDealt_(std::move(markDealt)) {}

PublishHistoryDialog::~PublishHistoryDialog() { DestroyWindowNow(); }

std::int64_t PublishHistoryDialog::UserId() const {
  return static_cast<std::int64_t>(app_.Session().Snapshot().userID);
}

INT_PTR PublishHistoryDialog::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit();
      return TRUE;
    case WM_COMMAND:
      OnCommand(LOWORD(wparam));
      return TRUE;
    case WM_DRAWITEM:
      // Owner-draws the caption label and the close button, using the label's current text, which
      // Fill sets with the row count.
      return DrawDialogCaption(lparam, IDC_HIST_LABEL, IDC_HIST_CLOSE, WindowText(Item(IDC_HIST_LABEL)), 20)
                 ? TRUE
                 : FALSE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      // Notifications from other controls return FALSE and get default handling.
      if (header->idFrom != IDC_HIST_LIST) return FALSE;
      if (header->code == LVN_GETDISPINFOW) {
        OnDisplayInfo(reinterpret_cast<NMLVDISPINFOW*>(lparam)->item);
        return TRUE;
      }
      // Clicks, double-clicks and Space are ignored while busy, so the ticks do not change while a
      // request is out. Display requests are still answered, so the list keeps painting.
      if (header->code == NM_CLICK && !busy_) {
        OnListClick(reinterpret_cast<const NMITEMACTIVATE*>(lparam)->ptAction);
        return TRUE;
      }
      if (header->code == NM_DBLCLK && !busy_) {
        ShowRecord(reinterpret_cast<const NMITEMACTIVATE*>(lparam)->iItem);
        return TRUE;
      }
      if (header->code == LVN_KEYDOWN && reinterpret_cast<const NMLVKEYDOWN*>(lparam)->wVKey == VK_SPACE && !busy_) {
        // Toggles the focused row. With no focused row the index is -1, and Toggle ignores it.
        Toggle(ListView_GetNextItem(Item(IDC_HIST_LIST), -1, LVNI_FOCUSED));
        return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}

void PublishHistoryDialog::OnInit() {
  SetWindowTextW(Handle(), L"历史记录");
  HWND list = Item(IDC_HIST_LIST);
  // The check boxes come from state images, which OnDisplayInfo supplies from ticked_.
  ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  // Column 0 holds the check box. The source column has width 0, so it is hidden, though
  // OnDisplayInfo still fills it.
  const ListColumn columns[] = {
      {L"", 30}, {L"内容", 390}, {L"状态", 55}, {L"发布时间", 130}, {L"来源", 0}};
  AddListColumns(list, columns);
  // The drafts button is shown only if SetDraftBoxOpener was called before the dialog opened, as
  // ChooseHistoryRow does.
  ShowWindow(Item(IDC_HIST_DRAFTS), openDrafts_ ? SW_SHOW : SW_HIDE);
  Fill();
  ApplyRoundedRegion(Handle());
}

int PublishHistoryDialog::RowCount() const { return static_cast<int>(lines_.size()); }

void PublishHistoryDialog::Fill() {
  HWND list = Item(IDC_HIST_LIST);
  // ticked_ is resized together with lines_ because OnDisplayInfo and TickedRows index it by row.
  // Every reload clears all ticks.
  lines_ = ReadHistoryLines(mainDbPath_, UserId());
  ticked_.assign(lines_.size(), 0);
  // Only the row count is set; the list fetches each visible row through LVN_GETDISPINFOW.
  ListView_SetItemCountEx(list, static_cast<int>(lines_.size()), 0);
  InvalidateRect(list, nullptr, TRUE);
  const std::wstring label = L"历史记录（共" + std::to_wstring(lines_.size()) + L"条）";
  SetWindowTextW(Item(IDC_HIST_LABEL), label.c_str());
  InvalidateRect(Item(IDC_HIST_LABEL), nullptr, TRUE);
}

void PublishHistoryDialog::OnDisplayInfo(LVITEMW& item) const {
  // Rows outside lines_ are answered with nothing, so ticked_ is never read out of range.
  if (item.iItem < 0 || item.iItem >= static_cast<int>(lines_.size())) return;
  const HistoryLine& line = lines_[static_cast<std::size_t>(item.iItem)];
  if (item.mask & LVIF_TEXT) {
    switch (item.iSubItem) {
      case 1: CopyListItemText(item, Widen(line.content)); break;
      case 2: CopyListItemText(item, line.dealt ? L"成交" : L"未成交"); break;
      case 3: CopyListItemText(item, Widen(line.addTime)); break;
      case 4: CopyListItemText(item, Widen(SourceText(line.releaseType))); break;
      default: CopyListItemText(item, L""); break;
    }
  }
  if (item.mask & LVIF_STATE) {
    // State image 2 is the checked box and 1 the empty one.
    item.state = INDEXTOSTATEIMAGEMASK(ticked_[static_cast<std::size_t>(item.iItem)] ? 2 : 1);
    item.stateMask = LVIS_STATEIMAGEMASK;
  }
}

void PublishHistoryDialog::Toggle(int row) {
  if (row < 0 || row >= RowCount()) return;
  ticked_[static_cast<std::size_t>(row)] = !ticked_[static_cast<std::size_t>(row)];
  ListView_RedrawItems(Item(IDC_HIST_LIST), row, row);
}

void PublishHistoryDialog::OnListClick(POINT at) {
  LVHITTESTINFO hit{};
  hit.pt = at;
  // The check box and the rest of the row alike toggle the row's mark.
  Toggle(ListView_SubItemHitTest(Item(IDC_HIST_LIST), &hit));
}

void PublishHistoryDialog::ShowRecord(int row) {
  if (row < 0 || row >= RowCount()) return;
  // The short view's commands work on this record alone.
  TickRows({row});
  const auto pick = ReadHistoryPick(mainDbPath_, UserId(), lines_[static_cast<std::size_t>(row)].id);
  // If the record is missing from the database, nothing opens, but this row stays the only one
  // ticked.
  if (!pick) return;
  ListingSummaryDialog summary(pick->Content, JoinedContacts(*pick), JoinedPhones(*pick), false,
                               {[this] { Operate(ListingOperation::MarkDealt); }, [this] { Republish(); }});
  summary.DoModal(Handle());
}

void PublishHistoryDialog::TickRows(const std::vector<int>& rows) {
  // Clears every tick first and skips positions outside the rows.
  ticked_.assign(lines_.size(), 0);
  for (int row : rows) {
    if (row >= 0 && row < RowCount()) ticked_[static_cast<std::size_t>(row)] = 1;
  }
  InvalidateRect(Item(IDC_HIST_LIST), nullptr, FALSE);
}

std::vector<int> PublishHistoryDialog::TickedRows() const {
  std::vector<int> rows;
  for (int row = 0; row < RowCount(); ++row) {
    if (ticked_[static_cast<std::size_t>(row)]) rows.push_back(row);
  }
  return rows;
}

std::vector<std::int64_t> PublishHistoryDialog::TickedIds() const {
  std::vector<std::int64_t> ids;
  for (int row : TickedRows()) ids.push_back(lines_[static_cast<std::size_t>(row)].id);
  return ids;
}

void PublishHistoryDialog::OnCommand(int id) {
  // While busy only the close commands pass, so the dialog can still be left while a request is
  // out.
  if (busy_ && id != IDC_HIST_CLOSE && id != IDC_HIST_CLOSE_BUTTON && id != IDCANCEL) return;
  switch (id) {
    case IDCANCEL:
    case IDC_HIST_CLOSE:
    case IDC_HIST_CLOSE_BUTTON:
      End(IDCANCEL);
      break;
    case IDOK:  // Enter: the default button
    case IDC_HIST_PUBLISH:
      Republish();
      break;
    case IDC_HIST_SELECT_ALL:
      ToggleAll();
      break;
    case IDC_HIST_DEAL:
      Operate(ListingOperation::MarkDealt);
      break;
    case IDC_HIST_DELETE:
      Operate(ListingOperation::Delete);
      break;
    case IDC_HIST_TAKE:
      Take();
      break;
    case IDC_HIST_REPUBLISH:
      if (windows_) windows_->OpenRepublishManager(Handle());
      break;
    case IDC_HIST_EXPORT:
      Export();
      break;
    case IDC_HIST_DRAFTS:
      if (openDrafts_) {
        openDrafts_(Handle());
        Fill();  // a draft sent from there is history now
      }
      break;
  }
}

void PublishHistoryDialog::Export() {
  // Exports every row in lines_, ticked or not, with the record id as a last column that the list
  // does not show.
  CsvWriter csv({"内容", "状态", "发布时间", "来源", "信息编号"});
  for (const HistoryLine& line : lines_) {
    csv.AddRow({line.content, line.dealt ? "成交" : "未成交", line.addTime, SourceText(line.releaseType),
                std::to_string(line.id)});
  }
  ExportCsv(Handle(), "发布历史", csv, app_.Time().NowMs());
}

void PublishHistoryDialog::ToggleAll() {
  // Alternates regardless of single ticks made in between: the first press ticks every row, the
  // next clears them all.
  EnableWindow(Item(IDC_HIST_SELECT_ALL), FALSE);
  ticked_.assign(lines_.size(), tickAllNext_ ? 1 : 0);
  InvalidateRect(Item(IDC_HIST_LIST), nullptr, FALSE);
  tickAllNext_ = !tickAllNext_;
  EnableWindow(Item(IDC_HIST_SELECT_ALL), TRUE);
}

void PublishHistoryDialog::Republish() {
  const std::vector<std::int64_t> ids = TickedIds();
  std::vector<HistoryPick> picks;
  // With no ids, or more than kMaxRepublished, picks stay empty. The id count then goes to
  // RepublishRefusal, and any non-empty text it returns stops the publication.
  if (!ids.empty() && ids.size() <= kMaxRepublished) picks = ReadHistoryPicks(mainDbPath_, UserId(), ids);
  if (const std::string refusal = RepublishRefusal(ids.size(), picks); !refusal.empty()) {
    ShowMessage(refusal);
    return;
  }
  const Json::Value request = RepublishRequest(mainDbPath_, app_.Session().Snapshot(), picks);
  SetBusy(true, L"正在发布…");
  // The worker captures the app by reference and the request by value. Only the completion touches
  // the dialog through this.
  Tasks().Run<Sent>("re-publish from history (18)",
      [&app = app_, request] {
        Sent sent;
        sent.result = app.NewRequestClient()->SendRequest(request, sent.reply);
        return sent;
      },
      [this](Sent& sent) {
        SetBusy(false, L"");
        if (const std::string text = RepublishOutcome(sent.result, sent.reply); !text.empty()) ShowMessage(text);
      });
}

void PublishHistoryDialog::Operate(ListingOperation operation) {
  const std::vector<int> rows = TickedRows();
  // Records are read by id, so a ticked row whose record is gone is dropped. If none are left, the
  // user is asked to choose one.
  const std::vector<HistoryPick> picks = ReadHistoryPicks(mainDbPath_, UserId(), TickedIds());
  if (picks.empty()) {
    BoardMessageBox(Handle(), operation == ListingOperation::MarkDealt ? L"请选择一项内容" : L"请选择一项内容进行删除", L"提示", MB_OK, MB_ICONINFORMATION);
    return;
  }
  // Only deletion asks for confirmation, and the question names the count of records found. For
  // example, 3 ticked rows give a question about 3 records.
  if (operation == ListingOperation::Delete &&
      BoardMessageBox(Handle(), L"确定删除选中的" + std::to_wstring(picks.size()) + L"条信息吗？删除后不能恢复。",
                      L"提示", MB_OKCANCEL, MB_ICONQUESTION) != IDOK)
    return;
  const Json::Value request = OperateRequest(app_.Session().Snapshot(), picks, operation);
  SetBusy(true, L"正在提交…");
  Tasks().Run<Sent>("history operation (13)",
      [&app = app_, request] {
        Sent sent;
        sent.result = app.NewRequestClient()->SendRequest(request, sent.reply);
        return sent;
      },
      [this, picks, rows, operation](Sent& sent) {
        SetBusy(false, L"");
        if (!OperateSucceeded(sent.result, sent.reply)) {
          ShowMessage("网络错误，请重试");
          return;
        }
        // The main feed is told about dealt listings first, with InfoId narrowed to 32 bits for
        // DealtMarker. Then the local records change, each record's re-publish job is removed, and
        // the list reloads.
        if (operation == ListingOperation::MarkDealt && markDealt_) {
          std::vector<std::int32_t> listingIds;
          for (const HistoryPick& pick : picks) listingIds.push_back(static_cast<std::int32_t>(pick.InfoId));
          markDealt_(listingIds);
        }
        ApplyOperation(mainDbPath_, UserId(), picks, operation);
        for (const HistoryPick& pick : picks) app_.RemoveRepublishJob(pick.InfoId);
        Fill();
        // Fill cleared every tick, so marking dealt re-ticks the same positions. Deleted rows are
        // not re-ticked.
        if (operation == ListingOperation::MarkDealt) TickRows(rows);
      });
}

void PublishHistoryDialog::Take() {
  const std::vector<std::int64_t> ids = TickedIds();
  // Exactly one ticked row is required, and the count is checked before the database is read.
  if (ids.size() > 1) return ShowMessage("只能选择重发一条信息");
  if (ids.empty()) return ShowMessage("请选择一条信息");
  std::optional<HistoryPick> pick = ReadHistoryPick(mainDbPath_, UserId(), ids.front());
  if (!pick) return ShowMessage("请选择一条信息");
  // A row of a window this program cannot open stays here rather than
  // closing the window the user came from for nothing.
  if (!windows_ || !windows_->Has(static_cast<int>(pick->releaseType))) return ShowMessage("该记录的发布窗口暂不可用");
  // pick_ is set only here, so Pick() stays empty whenever the dialog ends another way.
  pick_ = std::move(pick);
  End(IDOK);
}

void PublishHistoryDialog::SetBusy(bool busy, const wchar_t* status) {
  busy_ = busy;
  // The re-publishing manager, export, drafts and close buttons stay enabled. OnCommand still
  // blocks all of them except closing while busy.
  for (int id : {IDC_HIST_SELECT_ALL, IDC_HIST_DEAL, IDC_HIST_PUBLISH, IDC_HIST_TAKE, IDC_HIST_DELETE})
    EnableWindow(Item(id), !busy);
  SetWindowTextW(Item(IDC_HIST_STATUS), status);
}

void PublishHistoryDialog::ShowMessage(const std::string& text) {
  BoardMessageBox(Handle(), Widen(text), L"提示", MB_OK, MB_ICONINFORMATION);
}

std::optional<HistoryPick> ChooseHistoryRow(HWND owner, ClientApp& app, const std::string& mainDbPath,
                                            const PublishWindows& windows,
                                            const PublishHistoryDialog::DealtMarker& markDealt,
                                            const std::function<void(HWND owner)>& openDrafts) {
  // windows is passed by address. It stays valid because DoModal returns before this function
  // does.
  PublishHistoryDialog dialog(app, mainDbPath, &windows, markDealt);
  dialog.SetDraftBoxOpener(openDrafts);
  if (dialog.DoModal(owner) != IDOK) return std::nullopt;
  // Only Take ends the dialog with IDOK, so a result here is the row that Take stored.
  return dialog.Pick();
}

}  // namespace ygz::ui
