/*
 * Shows the user's favourites in a checkbox list view and acts on them through FavoritesStore.
 * Load rebuilds the list and rows_ together, with list row i showing rows_[i]. Delete, view and
 * export all go by that index. Store builds a fresh FavoritesStore for the session's current user
 * on each call.
 */
#include "detail/ui/favorites_dialog.h"

#include <commctrl.h>

#include <ctime>

#include "app/client_app.h"
#include "base/local_time.h"
#include "controls/ui/board_message_box.h"
#include "controls/ui/csv_export.h"
#include "controls/ui/dialog_skin.h"
#include "controls/ui/win_text.h"
#include "detail/ui/listing_summary_dialog.h"
#include "detail_dialogs.h"

namespace ygz::ui {

namespace {

// The listing's publication day, "%Y-%m-%d" in local time.
std::wstring Day(double addTimeMs) {
  // A time that fails to convert gives an empty cell.
  const std::optional<std::tm> local = LocalTime(static_cast<std::int64_t>(addTimeMs));
  if (!local) return {};
  wchar_t text[16];
  // wcsftime returns 0 when the text does not fit in 16 characters, and the cell is then empty as
  // well.
  return wcsftime(text, 16, L"%Y-%m-%d", &*local) ? text : L"";
}

}  // namespace

FavoritesDialog::FavoritesDialog(ClientApp& app, std::string mainDbPath)
    : DialogBase(IDD_FAVORITES), app_(app), path_(std::move(mainDbPath)) {}

FavoritesDialog::~FavoritesDialog() { DestroyWindowNow(); }

FavoritesStore FavoritesDialog::Store() const {
  // The user id is read from a fresh session snapshot on every call, not kept from construction.
  return FavoritesStore(path_, static_cast<std::int64_t>(app_.Session().Snapshot().userID));
}

void FavoritesDialog::OnInit() {
  SetWindowTextW(Handle(), L"收藏夹");
  HWND list = Item(IDC_FAVORITES_LIST);
  ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  RECT area;
  GetClientRect(list, &area);
  const int dateWidth = 120;
  // The content column takes what is left of the list's width after the 30-pixel box column, the
  // date column and a vertical scroll bar, so all three fit beside the bar.
  const std::pair<const wchar_t*, int> columns[] = {
      {L"", 30}, {L"内容", area.right - 30 - dateWidth - GetSystemMetrics(SM_CXVSCROLL)}, {L"收藏时间", dateWidth}};
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  for (int i = 0; i < 3; ++i) {
    column.pszText = const_cast<wchar_t*>(columns[i].first);
    column.cx = columns[i].second;
    ListView_InsertColumn(list, i, &column);
  }
  Load();
}

void FavoritesDialog::Load() {
  HWND list = Item(IDC_FAVORITES_LIST);
  ListView_DeleteAllItems(list);
  // A list that cannot be read shows as empty, with no message.
  rows_ = Store().List().value_or(std::vector<Favorite>{});
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(i);
    // Column 0 gets an empty text, because it holds only the check box.
    item.pszText = const_cast<wchar_t*>(L"");
    const int row = ListView_InsertItem(list, &item);
    const std::wstring content = Widen(rows_[i].content);
    ListView_SetItemText(list, row, 1, const_cast<wchar_t*>(content.c_str()));
    const std::wstring day = Day(rows_[i].addTime);
    ListView_SetItemText(list, row, 2, const_cast<wchar_t*>(day.c_str()));
  }
}

void FavoritesDialog::Tick(int row, bool ticked) { ListView_SetCheckState(Item(IDC_FAVORITES_LIST), row, ticked); }

void FavoritesDialog::DeleteTicked() {
  HWND list = Item(IDC_FAVORITES_LIST);
  std::vector<std::string> ids;
  for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
    // Ticks are matched to ids by row index, which relies on the list holding rows_ in the same
    // order.
    if (ListView_GetCheckState(list, row)) ids.push_back(rows_[static_cast<std::size_t>(row)].id);
  }
  if (ids.empty()) {
    BoardMessageBox(Handle(), L"请先勾选收藏项目，再点击删除", L"提示", MB_OK, MB_ICONINFORMATION);
    return;
  }
  // A failed delete keeps every row as it was (one transaction).
  if (Store().Delete(ids)) Load();
}

void FavoritesDialog::View(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  // The row is read again from the table, so a favourite deleted since Load opens nothing.
  const auto favorite = Store().Find(rows_[static_cast<std::size_t>(row)].id);
  if (!favorite) return;
  ListingSummaryDialog(favorite->content, favorite->contact, favorite->phone, true).DoModal(Handle());
}

void FavoritesDialog::Export() {
  CsvWriter csv({"内容", "联系人", "电话", "发布时间", "信息编号"});
  for (const Favorite& favorite : rows_) {
    // All loaded rows are exported, not only the ticked ones.
    csv.AddRow({favorite.content, favorite.contact, favorite.phone,
                LocalMinuteText(static_cast<std::int64_t>(favorite.addTime)), favorite.id});
  }
  ExportCsv(Handle(), "收藏夹", csv, app_.Time().NowMs());
}

INT_PTR FavoritesDialog::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit();
      // TRUE lets the dialog manager set the default focus.
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_FAVORITES_DELETE:
          DeleteTicked();
          return TRUE;
        case IDC_FAVORITES_EXPORT:
          Export();
          return TRUE;
        case IDOK:
        case IDCANCEL:
        case IDC_FAVORITES_CLOSE:
          // Enter, Escape and the close button all end the dialog with IDOK.
          End(IDOK);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lparam);
      if (header.idFrom == IDC_FAVORITES_LIST && header.code == NM_DBLCLK) {
        // iItem is -1 for a double click below the rows, and View rejects it.
        View(reinterpret_cast<const NMITEMACTIVATE&>(header).iItem);
        return TRUE;
      }
      return FALSE;
    }
    case WM_DRAWITEM:
      // The owner-drawn title and close controls are painted by DrawDialogCaption, whose result
      // answers the message.
      return DrawDialogCaption(lparam, IDC_FAVORITES_TITLE, IDC_FAVORITES_CLOSE, L"收藏夹");
    default:
      return FALSE;
  }
}

}  // namespace ygz::ui
