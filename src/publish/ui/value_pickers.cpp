/*
 * Runs modal pop-up pickers for publishing fields. ValuePickerBase places the dialog beside an
 * anchor rectangle, holds the mouse capture so that a click outside ends it, and offers the delete
 * menu and edit-box helpers. GridPicker fills a ValueGrid from PickerValues and reacts to its
 * WM_COMMAND notices, while ListPicker lists remarks with check boxes. Each picker fills, places
 * and captures in WM_INITDIALOG, and sets result_ before ending with IDOK, which PickValue then
 * returns.
 */
#include "publish/ui/value_pickers.h"

#include <commctrl.h>
#include <windowsx.h>

#include "cities/ui/city_list_box.h"
#include "controls/ui/popup_frame.h"
#include "controls/ui/win_text.h"
#include "publish.h"
#include "publish/ui/value_grid.h"

namespace ygz::ui {
namespace {

// A pop-up menu this code made, destroyed with its owner.
struct PopupMenu {
  // The menu is freed when the holder leaves scope, after TrackPopupMenu has returned.
  HMENU menu = CreatePopupMenu();
  ~PopupMenu() {
    if (menu) DestroyMenu(menu);
  }
};

// The text without its last character (a whole UTF-8 sequence).
std::string WithoutLastCharacter(std::string text) {
  if (text.empty()) return text;
  std::size_t end = text.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.erase(end);
  return text;
}

}  // namespace

ValuePickerBase::ValuePickerBase(int templateId, std::string mainDbPath, PickerMode mode, RECT anchor)
    : DialogBase(templateId, DialogStyle{true, false, true}),
      mainDbPath_(std::move(mainDbPath)),
      mode_(mode),
      anchor_(anchor) {}

ValuePickerBase::~ValuePickerBase() {
  // Releases a capture still held, as when the dialog ended through OK or Esc rather than an
  // outside click.
  if (Handle() && GetCapture() == Handle()) ReleaseCapture();
  DestroyWindowNow();
}

void ValuePickerBase::PlaceAndCapture() {
  RECT self{};
  GetWindowRect(Handle(), &self);
  const RECT at = PopupBeside(anchor_, SIZE{self.right - self.left, self.bottom - self.top});
  // Only moves the window, keeping its template size; capture follows so that clicks outside the
  // dialog still reach OnPopupMessage.
  SetWindowPos(Handle(), nullptr, at.left, at.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SetCapture(Handle());
}

bool ValuePickerBase::OnPopupMessage(UINT message, LPARAM lparam) {
  const POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  switch (message) {
    case WM_MOUSEMOVE:
      TrackPointerOutside(Handle(), at);
      return false;
    case WM_MOUSELEAVE:
      OnPointerLeft(Handle());
      return false;
    case WM_LBUTTONDOWN:
      // Clicks inside are left to the dialog; a click outside ends it with IDOK and an empty
      // result.
      if (!IsOutside(Handle(), at)) return false;
      if (GetCapture() == Handle()) ReleaseCapture();
      result_.clear();
      End(IDOK);
      return true;
  }
  return false;
}

bool ValuePickerBase::AskDelete() const {
  PopupMenu menu;
  AppendMenuW(menu.menu, MF_STRING, ID_PICKER_DELETE, L"删除");
  POINT at{};
  GetCursorPos(&at);
  // TPM_RETURNCMD makes the call return the chosen id, or 0 when dismissed, instead of sending
  // WM_COMMAND to the dialog.
  return TrackPopupMenu(menu.menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN, at.x, at.y, 0, Handle(), nullptr) ==
         ID_PICKER_DELETE;
}

std::string ValuePickerBase::EditText() const { return GetWindowTextUtf8(Item(IDC_PICKER_EDIT)); }
void ValuePickerBase::ClearEdit() { SetWindowTextW(Item(IDC_PICKER_EDIT), L""); }

GridPicker::GridPicker(std::string mainDbPath, PickerMode mode, RECT anchor)
    : ValuePickerBase(IDD_GRID_PICKER, std::move(mainDbPath), mode, anchor) {
  // The dialog template creates the grid by its class name, so the class must be registered before
  // DoModal builds the dialog.
  ValueGrid::Register();
}

INT_PTR GridPicker::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      // In fixed-value modes the edit box only shows what the cells compose, and the button
      // removes its last character (see OnButton).
      if (HasFixedValues(mode_)) {
        ShowWindow(Item(IDC_PICKER_GROUP), SW_HIDE);
        EnableWindow(Item(IDC_PICKER_EDIT), FALSE);
        SetWindowTextW(Item(IDC_PICKER_BUTTON), L"退格");
      }
      Fill();
      PlaceAndCapture();
      SetFocus(Item(IDC_PICKER_GRID));
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_PICKER_GRID:
          // HIWORD carries the code that ValueGrid::Notify sent.
          OnGrid(HIWORD(wparam));
          return TRUE;
        case IDC_PICKER_BUTTON:
          OnButton();
          return TRUE;
        case IDOK:
          Accept();
          return TRUE;
        case IDCANCEL:
          End(IDCANCEL);
          return TRUE;
      }
      return FALSE;
  }
  return OnPopupMessage(message, lparam) ? TRUE : FALSE;
}

void GridPicker::Fill() {
  if (ValueGrid* grid = ValueGrid::FromHandle(Item(IDC_PICKER_GRID))) grid->SetValues(PickerValues(mainDbPath_, mode_));
}

void GridPicker::OnGrid(WORD code) {
  ValueGrid* grid = ValueGrid::FromHandle(Item(IDC_PICKER_GRID));
  // Every notice needs a current cell; without one nothing changes.
  if (!grid || grid->Current() < 0) return;
  const std::string value = grid->CurrentValue();
  switch (code) {
    case ValueGrid::kCellClicked:
      selected_ = true;
      if (HasFixedValues(mode_)) SetWindowTextUtf8(Item(IDC_PICKER_EDIT), EditAfterClick(mode_, EditText(), value));
      break;
    case ValueGrid::kCellDoubleClicked:
      selected_ = true;
      // Only these two modes end on a double-click; the others wait for OK.
      if (mode_ == PickerMode::GoodsType || mode_ == PickerMode::VehicleType) {
        result_ = value;
        End(IDOK);
      }
      break;
    case ValueGrid::kCellMenu:
      if (HasFixedValues(mode_)) break;
      selected_ = true;
      if (AskDelete()) {
        DeletePhrase(mainDbPath_, mode_, value);
        // The deleted phrase can no longer be the pick, and Fill resets the grid's current cell.
        selected_ = false;
        Fill();
        ClearEdit();
      }
      break;
  }
}

void GridPicker::OnButton() {
  const std::string text = EditText();
  if (text.empty()) return;
  if (HasFixedValues(mode_)) {
    // In fixed-value modes the button acts as a backspace on the composed text.
    SetWindowTextUtf8(Item(IDC_PICKER_EDIT), WithoutLastCharacter(text));
    return;
  }
  AddPhrase(mainDbPath_, mode_, text);
  Fill();
  ClearEdit();
}

void GridPicker::Accept() {
  const ValueGrid* grid = ValueGrid::FromHandle(Item(IDC_PICKER_GRID));
  if (selected_) {
    const bool typed = mode_ == PickerMode::Quantity || mode_ == PickerMode::VehicleCount;
    // Quantities and vehicle counts take the digits composed in the edit box, and other modes take
    // the grid's current value; with nothing selected, result_ is left as it was.
    result_ = typed ? EditText() : (grid ? grid->CurrentValue() : std::string());
  }
  End(IDOK);
}

ListPicker::ListPicker(std::string mainDbPath, RECT anchor)
    : ValuePickerBase(IDD_LIST_PICKER, std::move(mainDbPath), PickerMode::Remark, anchor) {}

INT_PTR ListPicker::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: {
      HWND list = Item(IDC_PICKER_LIST);
      ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
      LVCOLUMNW column{};
      column.mask = LVCF_WIDTH;
      RECT client{};
      GetClientRect(list, &client);
      // The single column spans the list's width less that of a vertical scroll bar.
      column.cx = client.right - GetSystemMetrics(SM_CXVSCROLL);
      ListView_InsertColumn(list, 0, &column);
      Fill();
      PlaceAndCapture();
      SetFocus(list);
      return FALSE;
    }
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<const NMHDR*>(lparam));
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_PICKER_BUTTON: {
          const std::string text = EditText();
          if (text.empty()) return TRUE;
          AddPhrase(mainDbPath_, mode_, text);
          Fill();
          ClearEdit();
          return TRUE;
        }
        case IDOK:
          Accept();
          return TRUE;
        case IDCANCEL:
          End(IDCANCEL);
          return TRUE;
      }
      return FALSE;
  }
  return OnPopupMessage(message, lparam) ? TRUE : FALSE;
}

void ListPicker::Fill() {
  HWND list = Item(IDC_PICKER_LIST);
  ListView_DeleteAllItems(list);
  int row = 0;
  for (const std::string& phrase : PickerValues(mainDbPath_, mode_)) {
    std::wstring text = Widen(phrase);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row++;
    item.pszText = text.data();
    ListView_InsertItem(list, &item);
  }
}

INT_PTR ListPicker::OnNotify(const NMHDR& header) {
  if (header.idFrom != IDC_PICKER_LIST) return FALSE;
  HWND list = Item(IDC_PICKER_LIST);
  switch (header.code) {
    case NM_CLICK: {
      const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(header);
      LVHITTESTINFO hit{};
      hit.pt = click.ptAction;
      const int row = ListView_SubItemHitTest(list, &hit);
      // A click on the check box toggles it by itself; one on the text does here.
      if (row >= 0 && !(hit.flags & LVHT_ONITEMSTATEICON))
        ListView_SetCheckState(list, row, !ListView_GetCheckState(list, row));
      return TRUE;
    }
    case NM_DBLCLK:
      Accept();
      return TRUE;
    case NM_RCLICK: {
      // Acts on the selected row and reads its text to name the phrase to delete.
      const int row = ListView_GetNextItem(list, -1, LVNI_SELECTED);
      if (row < 0 || !AskDelete()) return TRUE;
      wchar_t text[256] = {};
      ListView_GetItemText(list, row, 0, text, 255);
      DeletePhrase(mainDbPath_, mode_, Narrow(text));
      Fill();
      ClearEdit();
      return TRUE;
    }
  }
  return FALSE;
}

void ListPicker::Accept() {
  HWND list = Item(IDC_PICKER_LIST);
  result_.clear();
  const int rows = ListView_GetItemCount(list);
  for (int row = 0; row < rows; ++row) {
    if (!ListView_GetCheckState(list, row)) continue;
    wchar_t text[256] = {};
    ListView_GetItemText(list, row, 0, text, 255);
    // Ticked rows are joined in list order, each followed by one space; with none ticked the
    // result is empty.
    result_ += Narrow(text) + " ";
  }
  End(IDOK);
}

std::optional<std::string> PickValue(HWND owner, const std::string& mainDbPath, PickerMode mode, RECT anchor) {
  // Remarks use the check-box list; every other mode uses the grid.
  if (mode == PickerMode::Remark) {
    ListPicker picker(mainDbPath, anchor);
    // Esc ends with IDCANCEL, which is reported as no value.
    if (picker.DoModal(owner) != IDOK) return std::nullopt;
    return picker.Value();
  }
  GridPicker picker(mainDbPath, mode, anchor);
  if (picker.DoModal(owner) != IDOK) return std::nullopt;
  return picker.Value();
}

}  // namespace ygz::ui
