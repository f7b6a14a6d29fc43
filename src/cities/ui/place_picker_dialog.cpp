/*
 * Implements PickPlaces and the dialog behind it. Three cascading list boxes (provinces, the
 * cities of the selected province, the counties of the selected city) feed a ChosenPlaces
 * collection. RefreshChosen rebuilds the chosen list and its count from that collection after
 * every change. OnInit places the window, loads the provinces, preloads earlier places with their
 * codes looked up by name, and takes mouse capture so a click outside ends with IDCANCEL. Accept
 * checks the count against the kind's limit, stores pick_ and ends with IDOK. The kind sets the
 * template, the title, the county entry text and what Cancel does.
 */
#include "cities/ui/place_picker_dialog.h"

#include <algorithm>

#include <windowsx.h>

#include "cities.h"
#include "cities/city_directory.h"
#include "cities/ui/city_list_box.h"
#include "controls/ui/board_message_box.h"
#include "controls/ui/dialog_skin.h"
#include "controls/ui/popup_frame.h"
#include "controls/ui/win_text.h"

namespace ygz::ui {

namespace {

// Only StartCity has its own template; Place and Destination share one.
int TemplateFor(ChooserKind kind) { return kind == ChooserKind::StartCity ? IDD_START_CITY : IDD_PLACE_PICKER; }

// Place leaves the switch and gets the default title below it.
const wchar_t* TitleFor(ChooserKind kind) {
  switch (kind) {
    case ChooserKind::StartCity:
      return L"出发城市";
    case ChooserKind::Destination:
      return L"目的城市";
    case ChooserKind::Place:
      break;
  }
  return L"请选择地点";
}

}  // namespace

std::optional<PlacePick> PickPlaces(HWND owner, const std::string& mainDbPath, const PlacePickerOptions& options) {
  PlacePickerDialog picker(mainDbPath, options);
  // Any other ending, including a click outside, yields nothing. pick_ is read only after an IDOK
  // end, which Accept reaches only after storing it.
  if (picker.DoModal(owner) != IDOK) return std::nullopt;
  return picker.Pick();
}

PlacePickerDialog::PlacePickerDialog(std::string mainDbPath, PlacePickerOptions options)
    : DialogBase(TemplateFor(options.kind), DialogStyle{true, !options.anchor.has_value(), options.anchor.has_value()}),
      mainDbPath_(std::move(mainDbPath)),
      options_(std::move(options)) {
  // Single choice applies only to the place picker. Later checks of options_.single therefore need
  // not test the kind.
  if (options_.kind != ChooserKind::Place) options_.single = false;
}

PlacePickerDialog::~PlacePickerDialog() {
  // Releases capture the dialog may still hold before its window is destroyed.
  if (GetCapture() == Handle() && Handle()) ReleaseCapture();
  DestroyWindowNow();
}

INT_PTR PlacePickerDialog::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit();
      return TRUE;
    case WM_COMMAND:
      OnCommand(LOWORD(wparam), HIWORD(wparam));
      return TRUE;
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (item.CtlID != IDC_PICK_TITLE) return FALSE;
      DrawChooserTitle(item, TitleFor(options_.kind));
      return TRUE;
    }
    case WM_MOUSEMOVE:
      TrackPointerOutside(Handle(), POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      return FALSE;
    case WM_MOUSELEAVE:
      OnPointerLeft(Handle());
      return FALSE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      // A click outside leaves the picker without a choice.
      if (IsOutside(Handle(), POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)})) {
        // Capture is released before End so mouse input no longer comes to a window that is
        // closing.
        if (GetCapture() == Handle()) ReleaseCapture();
        End(IDCANCEL);
        return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

void PlacePickerDialog::OnInit() {
  SetWindowTextW(Handle(), TitleFor(options_.kind));
  // The destination chooser keeps its count but does not show it.
  if (options_.kind == ChooserKind::Destination) {
    // The label is found as the control just before the count in the dialog's z-order.
    ShowWindow(GetWindow(Item(IDC_PICK_COUNT), GW_HWNDPREV), SW_HIDE);  // its label
    ShowWindow(Item(IDC_PICK_COUNT), SW_HIDE);
  }
  if (options_.anchor) {
    RECT self{};
    GetWindowRect(Handle(), &self);
    const RECT at = PopupBeside(*options_.anchor, SIZE{self.right - self.left, self.bottom - self.top});
    // SWP_NOZORDER moves the window without changing its z-order.
    SetWindowPos(Handle(), nullptr, at.left, at.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  FillCityList(Item(IDC_PICK_PROVINCES), mainDbPath_, 0);
  if (options_.single) {
    ShowWindow(Item(IDC_PICK_ALL_CITIES), SW_HIDE);
    ShowWindow(Item(IDC_PICK_ALL_COUNTIES), SW_HIDE);
  }
  // Preloaded places go into chosen_ directly, without the single-choice clearing. The list is
  // redrawn once after the loop.
  for (const auto& place : options_.preload) {
    PlaceChoice preloaded = place;
    // A preloaded name that is a directory row gets its code back.
    if (!preloaded.code) {
      // Only a nonempty code found for the name is converted. Otherwise the place stays without a
      // code, like free text.
      if (const auto code = CityCodeForName(mainDbPath_, preloaded.name); code && !code->empty()) {
        preloaded.code = std::stoll(*code);
      }
    }
    chosen_.Add(std::move(preloaded));
  }
  RefreshChosen();
  // Capture makes a click outside the window arrive as WM_LBUTTONDOWN here, where IsOutside ends
  // the picker.
  SetCapture(Handle());
}

void PlacePickerDialog::OnCommand(int id, int code) {
  switch (id) {
    case IDC_PICK_PROVINCES:
      if (code == LBN_SELCHANGE) OnProvinceSelected();
      break;
    case IDC_PICK_CITIES:
      if (code == LBN_SELCHANGE) OnCitySelected();
      if (code == LBN_DBLCLK) AddCity();
      break;
    case IDC_PICK_COUNTIES:
      // This makes 添加 add the county. Selecting a city sets it back to false.
      if (code == LBN_SELCHANGE) countyLast_ = true;
      if (code == LBN_DBLCLK) AddCounty();
      break;
    case IDC_PICK_CHOSEN:
      if (code == LBN_DBLCLK) RemoveSelected();
      break;
    case IDC_PICK_ADD:
      if (!SelectedCity()) break;
      // Example: with a city such as 郑州 and one of its counties selected, the place picker adds
      // only the county entry. The start-city and destination pickers add the county entry and
      // then 郑州.
      if (countyLast_ && ListSelection(Item(IDC_PICK_COUNTIES)) >= 0) {
        AddCounty();
        // The start-city and destination choosers add the city itself after
        // its county.
        if (options_.kind != ChooserKind::Place) AddCity();
      } else {
        AddCity();
      }
      break;
    case IDC_PICK_ALL_CITIES:
      AddAllCities();
      break;
    case IDC_PICK_ALL_COUNTIES:
      AddAllCounties();
      break;
    case IDC_PICK_REMOVE:
      RemoveSelected();
      break;
    case IDC_PICK_CLEAR:
      chosen_.Clear();
      RefreshChosen();
      break;
    case IDOK:
      Accept();
      break;
    case IDCANCEL:
      // Esc in the place picker removes the selected chosen place; the
      // start-city picker's cancel leaves it.
      if (options_.kind == ChooserKind::StartCity) {
        End(IDCANCEL);
      } else {
        // Esc arrives as IDCANCEL, so the place and destination pickers never close on it.
        RemoveSelected();
      }
      break;
  }
}

void PlacePickerDialog::OnProvinceSelected() {
  HWND provinces = Item(IDC_PICK_PROVINCES);
  const int row = ListSelection(provinces);
  // The counties belonged to the previously selected city, so they are cleared in every case.
  SendMessageW(Item(IDC_PICK_COUNTIES), LB_RESETCONTENT, 0, 0);
  if (row < 0) {
    SendMessageW(Item(IDC_PICK_CITIES), LB_RESETCONTENT, 0, 0);
    return;
  }
  FillCityList(Item(IDC_PICK_CITIES), mainDbPath_, ListRowData(provinces, row));
}

void PlacePickerDialog::OnCitySelected() {
  const auto city = SelectedCity();
  countyLast_ = false;
  if (!city) {
    SendMessageW(Item(IDC_PICK_COUNTIES), LB_RESETCONTENT, 0, 0);
    return;
  }
  // SelectedCity always sets code from the row's item data, so it has a value here. That code is
  // the parent of the county rows.
  FillCityList(Item(IDC_PICK_COUNTIES), mainDbPath_, *city->code);
}

std::optional<PlaceChoice> PlacePickerDialog::SelectedCity() const {
  HWND cities = Item(IDC_PICK_CITIES);
  const int row = ListSelection(cities);
  if (row < 0) return std::nullopt;
  return PlaceChoice{ListRowText(cities, row), ListRowData(cities, row)};
}

void PlacePickerDialog::AddCity() {
  auto city = SelectedCity();
  if (!city) return;
  // In single mode the new choice replaces the old one.
  if (options_.single) chosen_.Clear();
  Add(std::move(*city));
}

void PlacePickerDialog::AddCounty() {
  const auto city = SelectedCity();
  HWND counties = Item(IDC_PICK_COUNTIES);
  const int row = ListSelection(counties);
  if (!city || row < 0) return;
  if (options_.single) chosen_.Clear();
  // The entry text comes from CountyEntryText using the kind, the city name and the county name.
  // The code is the county row's item data.
  Add({CountyEntryText(options_.kind, city->name, ListRowText(counties, row)), ListRowData(counties, row)});
}

void PlacePickerDialog::AddAllCities() {
  HWND cities = Item(IDC_PICK_CITIES);
  // Rows go into chosen_ one by one with no redraw, and the list is refreshed once at the end. In
  // single mode these buttons are hidden.
  for (int row = 0; row < ListCount(cities); ++row) chosen_.Add({ListRowText(cities, row), ListRowData(cities, row)});
  RefreshChosen();
}

void PlacePickerDialog::AddAllCounties() {
  const auto city = SelectedCity();
  if (!city) return;
  HWND counties = Item(IDC_PICK_COUNTIES);
  for (int row = 0; row < ListCount(counties); ++row) {
    chosen_.Add({CountyEntryText(options_.kind, city->name, ListRowText(counties, row)), ListRowData(counties, row)});
  }
  RefreshChosen();
}

void PlacePickerDialog::Add(PlaceChoice place) {
  // The list is rebuilt only when chosen_.Add reports that it added the place.
  if (chosen_.Add(std::move(place))) RefreshChosen();
}

void PlacePickerDialog::RemoveSelected() {
  const int row = ListSelection(Item(IDC_PICK_CHOSEN));
  if (row < 0) return;
  chosen_.Remove(static_cast<std::size_t>(row));
  RefreshChosen();
  const int count = static_cast<int>(chosen_.Count());
  // Example: removing row 4 of 5 leaves 4 places, and the selection moves to row min(4, 3) = 3,
  // the new last row. Removing the only place leaves nothing selected.
  if (count > 0) SendMessageW(Item(IDC_PICK_CHOSEN), LB_SETCURSEL, static_cast<WPARAM>(std::min(row, count - 1)), 0);
}

void PlacePickerDialog::RefreshChosen() {
  HWND list = Item(IDC_PICK_CHOSEN);
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  // A place without a code is stored with item data 0.
  for (const auto& place : chosen_.Places()) AddListRow(list, place.name, place.code.value_or(0));
  // Scrolls so that the last rows, where new places are added, stay in view.
  SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(std::max(0, ListCount(list) - 1)), 0);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
  SetWindowTextUtf8(Item(IDC_PICK_COUNT), std::to_string(chosen_.Count()));
}

void PlacePickerDialog::Accept() {
  // The limit is enforced only here, so the chosen list may grow past it while editing. Over the
  // limit, the dialog stays open after the message. Capture is released first so the message box
  // gets the mouse.
  if (chosen_.Count() > ChoiceLimit(options_.kind)) {
    if (GetCapture() == Handle()) ReleaseCapture();
    BoardMessageBox(Handle(), Widen(ChoiceLimitMessage(options_.kind)), L"提示", MB_OK, MB_ICONINFORMATION);
    return;
  }
  // pick_ is filled before End, so PickPlaces can read it once DoModal returns.
  pick_ = PlacePick{chosen_.Places()};
  if (GetCapture() == Handle()) ReleaseCapture();
  End(IDOK);
}

}  // namespace ygz::ui
