/*
 * Runs the saved-conditions dialog. OnInit builds a six-column list view with check boxes, and
 * Reload fills it from SearchHistory into rows_ in the same order, so a list row index is an index
 * into rows_. Add and Modify run a SearchConditionDialog through Edit, write what it collected to
 * SearchHistory and reload the list. Delete removes the ids of the checked rows and reloads. A
 * click in the 提醒 column flips that condition's alert in the database first, and only then in
 * rows_ and in the cell; OnMessage routes the dialog's messages to these actions.
 */
#include "search/ui/saved_search_dialog.h"

#include <commctrl.h>

#include "base/clock.h"
#include "controls/ui/board_message_box.h"
#include "controls/ui/dialog_skin.h"
#include "platform/wide_text.h"
#include "search.h"

namespace ygz::ui {
namespace {

// The list column that shows the 提醒 mark. Column 0 has no text and holds the row's check box; a
// hit test on this index toggles the alert.
constexpr int kAlertColumn = 5;

// The wide copy only has to live until SendMessageW returns, because LVM_SETITEMTEXTW copies the
// text into the list view.
void SetCell(HWND list, int row, int column, const std::string& text) {
  std::wstring wide = Widen(text);
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = wide.data();
  SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

}  // namespace

SavedSearchDialog::SavedSearchDialog(std::string mainDbPath, std::string homeName, std::string homeCode,
                                     ConditionEditor editor)
    : DialogBase(IDD_SAVED_SEARCHES),
      mainDbPath_(std::move(mainDbPath)),
      homeName_(std::move(homeName)),
      homeCode_(std::move(homeCode)),
      editor_(std::move(editor)) {}

SavedSearchDialog::~SavedSearchDialog() { DestroyWindowNow(); }

void SavedSearchDialog::OnInit() {
  HWND list = Item(IDC_SS_LIST);
  // Full-row selection is what Modify reads through LVM_GETNEXTITEM; the check boxes are what
  // Delete reads through CheckedRows.
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES);
  static const struct {
    const wchar_t* title;
    int width;
  } kColumns[] = {{L"", 24},         {L"出发城市", 100}, {L"目的城市", 100},
                  {L"关键字", 120}, {L"添加日期", 84},  {L"提醒", 40}};
  int index = 0;
  for (const auto& column : kColumns) {
    LVCOLUMNW lv{};
    lv.mask = LVCF_TEXT | LVCF_WIDTH;
    lv.pszText = const_cast<wchar_t*>(column.title);
    lv.cx = column.width;
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&lv));
  }
  // Rows are loaded only after the columns exist, so SetCell has subitems to write into.
  Reload();
}

void SavedSearchDialog::Reload() {
  // rows_ is replaced as a whole, and the list is emptied before rows are inserted at index i, so
  // row i shows rows_[i]. ToggleAlert, Delete and Modify rely on that match.
  rows_ = SearchHistory(mainDbPath_).SavedConditions();
  HWND list = Item(IDC_SS_LIST);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(i);
    item.pszText = const_cast<wchar_t*>(L"");
    const int row = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    SetCell(list, row, 1, rows_[i].startCity);
    SetCell(list, row, 2, rows_[i].endCity);
    SetCell(list, row, 3, rows_[i].keyWords);
    SetCell(list, row, 4, rows_[i].addtime);
    // √ marks a watched condition and □ an unwatched one; ToggleAlert writes the same two marks.
    SetCell(list, row, kAlertColumn, rows_[i].alert ? "√" : "□");
  }
}

void SavedSearchDialog::ToggleAlert(int row) {
  // Rows outside rows_ are ignored, so a stale index writes nothing.
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  SearchHistoryRow& condition = rows_[static_cast<std::size_t>(row)];
  // The database is written first. If that fails, a message is shown and rows_ and the cell keep
  // their old value.
  if (!SearchHistory(mainDbPath_).SetConditionAlert(condition.id, !condition.alert)) {
    BoardMessageBox(Handle(), L"保存失败，请重试", L"提示");
    return;
  }
  condition.alert = !condition.alert;
  SetCell(Item(IDC_SS_LIST), row, kAlertColumn, condition.alert ? "√" : "□");
}

void SavedSearchDialog::OnListClick(const NMITEMACTIVATE& click) {
  LVHITTESTINFO hit{};
  hit.pt = click.ptAction;
  // LVM_SUBITEMHITTEST returns the item index, or -1 when the click hit no item.
  if (SendMessageW(Item(IDC_SS_LIST), LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)) < 0) return;
  // Clicks on other columns are left to the list view's own selection and check-box handling.
  if (hit.iSubItem == kAlertColumn) ToggleAlert(hit.iItem);
}

void SavedSearchDialog::SetChecked(int row, bool checked) {
  ListView_SetCheckState(Item(IDC_SS_LIST), row, checked ? TRUE : FALSE);
}

// Returns row indexes in list order. Delete turns them into ids through rows_, so it relies on
// Reload having kept the list and rows_ in step.
std::vector<int> SavedSearchDialog::CheckedRows() const {
  std::vector<int> checked;
  for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
    if (ListView_GetCheckState(Item(IDC_SS_LIST), row)) checked.push_back(row);
  }
  return checked;
}

INT_PTR SavedSearchDialog::Edit(SearchConditionDialog& dialog) {
  // A non-empty editor fills and answers the dialog without showing it; otherwise the dialog runs
  // modally, owned by this one. Either way, focus returns to the list.
  const INT_PTR result = editor_ ? editor_(dialog, Handle()) : dialog.DoModal(Handle());
  SetFocus(Item(IDC_SS_LIST));
  return result;
}

void SavedSearchDialog::Add() {
  SearchConditionDialog dialog(mainDbPath_, SearchConditionDialog::Mode::kAdd);
  dialog.SetHomeStart(homeName_, homeCode_);
  // Any result other than kCollected, such as the X or Esc, saves nothing and skips the reload.
  if (Edit(dialog) != SearchConditionDialog::kCollected) return;
  // The new condition is stamped with today's date text. If saving fails a message is shown, and
  // the list is reloaded anyway.
  if (!SearchHistory(mainDbPath_).SaveCondition(dialog.Collected(), TodayText(SystemClock::Instance().NowMs()))) {
    BoardMessageBox(Handle(), L"保存失败，请重试", L"提示");
  }
  Reload();
}

void SavedSearchDialog::Delete() {
  const std::vector<int> checked = CheckedRows();
  // With nothing checked, the user is told to tick rows and nothing is deleted.
  if (checked.empty()) {
    BoardMessageBox(Handle(), L"请在相应行前打勾（支持多选）", L"提示", MB_OK, MB_ICONINFORMATION);
    return;
  }
  if (BoardMessageBox(Handle(), L"您是否确认删除？", L"提示", MB_OKCANCEL, MB_ICONQUESTION) != IDOK) return;
  std::vector<std::int64_t> ids;
  // Ids are taken from rows_ as they stood at the last Reload, in the order the rows are checked.
  for (int row : checked) ids.push_back(rows_[static_cast<std::size_t>(row)].id);
  (void)SearchHistory(mainDbPath_).DeleteConditions(ids);
  Reload();
}

void SavedSearchDialog::Modify() {
  HWND list = Item(IDC_SS_LIST);
  // Starting from -1, LVNI_SELECTED gives the first selected row, or -1 when none is selected. In
  // that case the first checked row is used.
  int row = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  if (row < 0) {
    const std::vector<int> checked = CheckedRows();
    if (!checked.empty()) row = checked.front();
  }
  if (row < 0 || row >= static_cast<int>(rows_.size())) {
    BoardMessageBox(Handle(), L"请选中一行进行修改", L"提示", MB_OK, MB_ICONINFORMATION);
    return;
  }
  SearchConditionDialog dialog(mainDbPath_, SearchConditionDialog::Mode::kModify);
  // The condition dialog opens showing this row's start city, destinations and keywords.
  dialog.Preset(rows_[static_cast<std::size_t>(row)]);
  if (Edit(dialog) != SearchConditionDialog::kCollected) return;
  (void)SearchHistory(mainDbPath_).UpdateCondition(rows_[static_cast<std::size_t>(row)].id, dialog.Collected());
  // The update's result is not checked; Reload shows whatever the database now holds.
  Reload();
}

INT_PTR SavedSearchDialog::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit();
      return TRUE;
    case WM_DRAWITEM:
      // Draws the owner-drawn caption and close button with the title 设置条件.
      return DrawDialogCaption(lparam, IDC_SS_TITLE, IDC_SS_CLOSE, L"设置条件") ? TRUE : FALSE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      // Only NM_CLICK from the list is acted on. Returning FALSE leaves every notification to the
      // default handling as well.
      if (header->idFrom == IDC_SS_LIST && header->code == NM_CLICK) {
        OnListClick(*reinterpret_cast<const NMITEMACTIVATE*>(lparam));
      }
      return FALSE;
    }
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_SS_ADD:
          Add();
          return TRUE;
        case IDC_SS_DELETE:
          Delete();
          return TRUE;
        case IDC_SS_MODIFY:
          Modify();
          return TRUE;
        case IDOK:
        case IDCANCEL:
        case IDC_SS_CLOSE:
          // Enter, Esc and the caption's X all end the dialog with IDOK, since every change has
          // already been written to the database.
          End(IDOK);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace ygz::ui
