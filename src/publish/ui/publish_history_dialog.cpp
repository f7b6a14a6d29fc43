#include "publish/ui/publish_history_dialog.h"

#include <commctrl.h>

#include "controls/ui/dialog_skin.h"
#include "publish_history.h"
#include "text/ui/wide_text.h"

namespace ygz::ui {
namespace {

struct Sent {
  int result = -1;
  Json::Value reply;
};

void SetCheck(HWND list, int row, bool on) { ListView_SetCheckState(list, row, on ? TRUE : FALSE); }

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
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
      return DrawDialogCaption(lparam, IDC_HIST_LABEL, IDC_HIST_CLOSE, WindowText(Item(IDC_HIST_LABEL)), 20)
                 ? TRUE
                 : FALSE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      if (header->idFrom == IDC_HIST_LIST && header->code == NM_CLICK && !busy_) {
        OnListClick(reinterpret_cast<const NMITEMACTIVATE*>(lparam)->ptAction);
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
  ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  const std::pair<const wchar_t*, int> columns[] = {
      {L"", 30}, {L"内容", 390}, {L"状态", 55}, {L"发布时间", 130}, {L"来源", 0}};
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  for (int i = 0; i < static_cast<int>(std::size(columns)); ++i) {
    column.pszText = const_cast<wchar_t*>(columns[i].first);
    column.cx = columns[i].second;
    ListView_InsertColumn(list, i, &column);
  }
  ShowWindow(Item(IDC_HIST_DRAFTS), openDrafts_ ? SW_SHOW : SW_HIDE);
  Fill();
  ApplyRoundedRegion(Handle());
}

int PublishHistoryDialog::RowCount() const { return ListView_GetItemCount(Item(IDC_HIST_LIST)); }

void PublishHistoryDialog::Fill() {
  HWND list = Item(IDC_HIST_LIST);
  const std::vector<HistoryLine> lines = ReadHistoryLines(mainDbPath_, UserId());
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  ListView_DeleteAllItems(list);
  ListView_SetItemCount(list, static_cast<int>(lines.size()));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const HistoryLine& line = lines[i];
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = static_cast<int>(i);
    item.pszText = const_cast<wchar_t*>(L"");
    item.lParam = static_cast<LPARAM>(line.id);
    const int row = ListView_InsertItem(list, &item);
    const std::wstring texts[] = {Widen(line.content), line.dealt ? L"成交" : L"未成交", Widen(line.addTime),
                                  Widen(SourceText(line.releaseType))};
    for (int column = 0; column < 4; ++column)
      ListView_SetItemText(list, row, column + 1, const_cast<wchar_t*>(texts[column].c_str()));
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
  const std::wstring label = L"历史记录------------当前历史记录共" + std::to_wstring(lines.size()) + L"条";
  SetWindowTextW(Item(IDC_HIST_LABEL), label.c_str());
  InvalidateRect(Item(IDC_HIST_LABEL), nullptr, TRUE);
}

void PublishHistoryDialog::OnListClick(POINT at) {
  LVHITTESTINFO hit{};
  hit.pt = at;
  const int row = ListView_SubItemHitTest(Item(IDC_HIST_LIST), &hit);
  // The check box toggles itself; elsewhere on the row the click toggles it.
  if (row < 0 || (hit.flags & LVHT_ONITEMSTATEICON)) return;
  HWND list = Item(IDC_HIST_LIST);
  SetCheck(list, row, !ListView_GetCheckState(list, row));
}

void PublishHistoryDialog::TickRows(const std::vector<int>& rows) {
  HWND list = Item(IDC_HIST_LIST);
  for (int row = 0; row < RowCount(); ++row) SetCheck(list, row, false);
  for (int row : rows) {
    if (row >= 0 && row < RowCount()) SetCheck(list, row, true);
  }
}

std::vector<int> PublishHistoryDialog::TickedRows() const {
  std::vector<int> rows;
  HWND list = Item(IDC_HIST_LIST);
  for (int row = 0; row < RowCount(); ++row) {
    if (ListView_GetCheckState(list, row)) rows.push_back(row);
  }
  return rows;
}

std::vector<std::int64_t> PublishHistoryDialog::TickedIds() const {
  std::vector<std::int64_t> ids;
  HWND list = Item(IDC_HIST_LIST);
  for (int row : TickedRows()) {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (ListView_GetItem(list, &item)) ids.push_back(static_cast<std::int64_t>(item.lParam));
  }
  return ids;
}

void PublishHistoryDialog::OnCommand(int id) {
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
    case IDC_HIST_DRAFTS:
      if (openDrafts_) {
        openDrafts_(Handle());
        Fill();  // a draft sent from there is history now
      }
      break;
  }
}

void PublishHistoryDialog::ToggleAll() {
  EnableWindow(Item(IDC_HIST_SELECT_ALL), FALSE);
  HWND list = Item(IDC_HIST_LIST);
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  for (int row = 0; row < RowCount(); ++row) SetCheck(list, row, tickAllNext_);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
  tickAllNext_ = !tickAllNext_;
  EnableWindow(Item(IDC_HIST_SELECT_ALL), TRUE);
}

void PublishHistoryDialog::Republish() {
  const std::vector<std::int64_t> ids = TickedIds();
  std::vector<HistoryPick> picks;
  if (!ids.empty() && ids.size() <= kMaxRepublished) picks = ReadHistoryPicks(mainDbPath_, UserId(), ids);
  if (const std::string refusal = RepublishRefusal(ids.size(), picks); !refusal.empty()) {
    ShowMessage(refusal);
    return;
  }
  const Json::Value request = RepublishRequest(mainDbPath_, app_.Session().Snapshot(), picks);
  SetBusy(true, L"正在发布…");
  Tasks().Run<Sent>(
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
  const std::vector<HistoryPick> picks = ReadHistoryPicks(mainDbPath_, UserId(), TickedIds());
  if (picks.empty()) {
    MessageBoxW(Handle(),
                operation == ListingOperation::MarkDealt ? L"请选择一项内容" : L"请选择一项内容进行删除",
                L"提示", MB_OK | MB_ICONINFORMATION);
    return;
  }
  const Json::Value request = OperateRequest(app_.Session().Snapshot(), picks, operation);
  SetBusy(true, L"正在提交…");
  Tasks().Run<Sent>(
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
        if (operation == ListingOperation::MarkDealt && markDealt_) {
          std::vector<std::int32_t> listingIds;
          for (const HistoryPick& pick : picks) listingIds.push_back(static_cast<std::int32_t>(pick.InfoId));
          markDealt_(listingIds);
        }
        ApplyOperation(mainDbPath_, UserId(), picks, operation);
        for (const HistoryPick& pick : picks) app_.RemoveRepublishJob(pick.InfoId);
        Fill();
        if (operation == ListingOperation::MarkDealt) TickRows(rows);
      });
}

void PublishHistoryDialog::Take() {
  const std::vector<std::int64_t> ids = TickedIds();
  if (ids.size() > 1) return ShowMessage("只能选择重发一条信息");
  if (ids.empty()) return ShowMessage("请选择一条信息");
  std::optional<HistoryPick> pick = ReadHistoryPick(mainDbPath_, UserId(), ids.front());
  if (!pick) return ShowMessage("请选择一条信息");
  // A row of a window this program cannot open stays here rather than
  // closing the window the user came from for nothing.
  if (!windows_ || !windows_->Has(static_cast<int>(pick->releaseType))) return ShowMessage("该记录的发布窗口暂不可用");
  pick_ = std::move(pick);
  End(IDOK);
}

void PublishHistoryDialog::SetBusy(bool busy, const wchar_t* status) {
  busy_ = busy;
  for (int id : {IDC_HIST_SELECT_ALL, IDC_HIST_DEAL, IDC_HIST_PUBLISH, IDC_HIST_TAKE, IDC_HIST_DELETE})
    EnableWindow(Item(id), !busy);
  SetWindowTextW(Item(IDC_HIST_STATUS), status);
}

void PublishHistoryDialog::ShowMessage(const std::string& text) {
  MessageBoxW(Handle(), Widen(text).c_str(), L"提示", MB_OK | MB_ICONINFORMATION);
}

std::optional<HistoryPick> ChooseHistoryRow(HWND owner, ClientApp& app, const std::string& mainDbPath,
                                            const PublishWindows& windows,
                                            const PublishHistoryDialog::DealtMarker& markDealt,
                                            const std::function<void(HWND owner)>& openDrafts) {
  PublishHistoryDialog dialog(app, mainDbPath, &windows, markDealt);
  dialog.SetDraftBoxOpener(openDrafts);
  if (dialog.DoModal(owner) != IDOK) return std::nullopt;
  return dialog.Pick();
}

}  // namespace ygz::ui
