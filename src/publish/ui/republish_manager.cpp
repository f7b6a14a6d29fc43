/*
 * Shows this session's re-publishing jobs in a modal dialog, read from the app's republish queue.
 * Refresh rebuilds the list view from the queue, storing each job's serial in its row's lParam. It
 * keeps the check marks by serial, so a rebuild does not lose them. A one-second timer set in
 * OnInit calls Refresh until the dialog closes. The delete and stop-all buttons remove jobs from
 * the queue by serial, or all at once, and then refresh.
 */
#include "publish/ui/republish_manager.h"

#include <commctrl.h>

#include <string>

#include "controls/ui/board_message_box.h"
#include "controls/ui/dialog_skin.h"
#include "net/reply_reader.h"
#include "platform/wide_text.h"
#include "publish/ui/list_columns.h"
#include "publish_history.h"

namespace ygz::ui {
namespace {

// ID of the only timer this dialog sets; it is killed before End so it cannot fire on a closing
// dialog.
constexpr UINT_PTR kRefreshTimer = 1;

// The job's request holds the text the user composed, or a re-publication
// that carries the service's "msgID": read it as a reply.
std::wstring Text(const Json::Value& request, const char* key) { return Widen(ReplyReader(request).String(key)); }

}  // namespace

RepublishManager::RepublishManager(ClientApp& app) : DialogBase(IDD_REPUBLISH_MANAGER), app_(app) {}

RepublishManager::~RepublishManager() { DestroyWindowNow(); }

INT_PTR RepublishManager::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit();
      return TRUE;
    case WM_TIMER:
      if (wparam == kRefreshTimer) Refresh();
      return TRUE;
    case WM_DRAWITEM:
      return DrawDialogCaption(lparam, IDC_REPUB_BAND, IDC_REPUB_CLOSE, L"重发管理", 18) ? TRUE : FALSE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      // Only a click on the list is handled; every other notification returns FALSE for default
      // handling.
      if (header->idFrom == IDC_REPUB_LIST && header->code == NM_CLICK) {
        OnListClick(reinterpret_cast<const NMITEMACTIVATE*>(lparam)->ptAction);
        return TRUE;
      }
      return FALSE;
    }
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDOK:
        case IDCANCEL:
        case IDC_REPUB_CLOSE:
          KillTimer(Handle(), kRefreshTimer);
          End(IDOK);
          return TRUE;
        case IDC_REPUB_DELETE:
          StopTicked();
          return TRUE;
        case IDC_REPUB_STOP_ALL:
          StopAll();
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

void RepublishManager::OnInit() {
  SetWindowTextW(Handle(), L"重发管理");
  HWND list = Item(IDC_REPUB_LIST);
  // The check boxes hold the tick state that TickedSerials reads; column 0 is the check box column
  // and its text stays blank.
  ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  const ListColumn columns[] = {
      {L" ", 20}, {L"发布内容", 200}, {L"时间间隔", 120}, {L"剩余次数", 120}, {L"下次重发", 120}};
  AddListColumns(list, columns);
  Refresh();
  // Set after the first Refresh so the list is filled at once, not one second later.
  SetTimer(Handle(), kRefreshTimer, 1000, nullptr);
  ApplyRoundedRegion(Handle());
}

int RepublishManager::RowCount() const { return ListView_GetItemCount(Item(IDC_REPUB_LIST)); }

void RepublishManager::TickRow(int row, bool on) { ListView_SetCheckState(Item(IDC_REPUB_LIST), row, on ? TRUE : FALSE); }

// Collects the serials that Refresh put in lParam, one for each checked row; a row whose item
// cannot be read is skipped.
std::set<std::uint64_t> RepublishManager::TickedSerials() const {
  std::set<std::uint64_t> serials;
  HWND list = Item(IDC_REPUB_LIST);
  for (int row = 0; row < RowCount(); ++row) {
    if (!ListView_GetCheckState(list, row)) continue;
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (ListView_GetItem(list, &item)) serials.insert(static_cast<std::uint64_t>(item.lParam));
  }
  return serials;
}

void RepublishManager::Refresh() {
  HWND list = Item(IDC_REPUB_LIST);
  // Ticks survive the refresh: they belong to the job, not the row.
  const std::set<std::uint64_t> ticked = TickedSerials();
  const RepublishQueue& queue = app_.Republish();
  const std::vector<RepublishJob> jobs = queue.Jobs();
  // Redraw stays off while the rows are rebuilt, then is turned back on and the whole list is
  // repainted.
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  ListView_DeleteAllItems(list);
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    const RepublishJob& job = jobs[i];
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = static_cast<int>(i);
    item.pszText = const_cast<wchar_t*>(L"");
    // The serial ties the row to its job whatever position the job holds in the queue.
    item.lParam = static_cast<LPARAM>(job.serial);
    const int row = ListView_InsertItem(list, &item);
    // For example, next = 125 shows "2分5秒后"; an interval of 90 seconds shows "1分钟", because the
    // minutes are truncated.
    const std::int64_t next = queue.SecondsToNext(job);
    const std::wstring texts[] = {
        Text(job.request, "content"), std::to_wstring(job.intervalSeconds / 60) + L"分钟",
        std::to_wstring(job.remaining) + L"次",
        std::to_wstring(next / 60) + L"分" + std::to_wstring(next % 60) + L"秒后"};
    // The four texts go to subitems 1 to 4, after the check box column.
    for (int c = 0; c < 4; ++c) ListView_SetItemText(list, row, c + 1, const_cast<wchar_t*>(texts[c].c_str()));
    if (ticked.contains(job.serial)) ListView_SetCheckState(list, row, TRUE);
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
  // Stop-all is disabled while the queue is empty.
  EnableWindow(Item(IDC_REPUB_STOP_ALL), !jobs.empty());
}

void RepublishManager::OnListClick(POINT at) {
  LVHITTESTINFO hit{};
  hit.pt = at;
  HWND list = Item(IDC_REPUB_LIST);
  const int row = ListView_SubItemHitTest(list, &hit);
  // A click on the check box itself is toggled by the list view; toggling it here too would undo
  // it. A negative row means no item was hit.
  if (row < 0 || (hit.flags & LVHT_ONITEMSTATEICON)) return;
  ListView_SetCheckState(list, row, !ListView_GetCheckState(list, row));
}

void RepublishManager::StopTicked() {
  // Jobs are removed by serial, not by row; the removed serials are absent after Refresh, so their
  // ticks vanish.
  for (std::uint64_t serial : TickedSerials()) app_.Republish().RemoveJob(serial);
  Refresh();
}

void RepublishManager::StopAll() {
  if (BoardMessageBox(Handle(), L"确定停止全部自动重发？", L"提示", MB_OKCANCEL, MB_ICONQUESTION) != IDOK) return;
  app_.Republish().RemoveAllJobs();
  Refresh();
}

// Blocks until the dialog ends; the manager's destructor then destroys its window.
void RunRepublishManager(HWND owner, ClientApp& app) {
  RepublishManager manager(app);
  manager.DoModal(owner);
}

}  // namespace ygz::ui
