/*
 * A pop-up where the user picks a province and then one of its cities, placed beside an anchor
 * window. OnMessage loads the provinces at WM_INITDIALOG and refills the city list on each
 * province selection. A double-click on a city, OK or a click outside all lead to Accept. Accept
 * reads the selected city row, ends the dialog, and only then calls the callback with that city.
 */
#include "cities/ui/city_popup.h"

#include <windowsx.h>

#include "cities.h"
#include "cities/ui/city_list_box.h"
#include "controls/ui/popup_frame.h"

namespace ygz::ui {

// The callback is only called from Accept, and an empty Chosen is never called.
CityPopup::CityPopup(std::string mainDbPath, HWND anchor, Chosen chosen)
    : DialogBase(IDD_CITY_POPUP, DialogStyle{true, false, true}),
      mainDbPath_(std::move(mainDbPath)),
      anchor_(anchor),
      chosen_(std::move(chosen)) {}

CityPopup::~CityPopup() {
  // Handle() is tested first so that a null handle does not match a null GetCapture and release
  // capture held by some other window.
  if (Handle() && GetCapture() == Handle()) ReleaseCapture();
  DestroyWindowNow();
}

INT_PTR CityPopup::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowTextW(Handle(), L"请选择城市");
      RECT anchor{};
      RECT self{};
      // The window moves only when both rectangles are read; otherwise it keeps its template
      // position. SWP_NOSIZE keeps the size that was measured.
      if (anchor_ && GetWindowRect(anchor_, &anchor) && GetWindowRect(Handle(), &self)) {
        const RECT at = PopupBeside(anchor, SIZE{self.right - self.left, self.bottom - self.top});
        SetWindowPos(Handle(), HWND_TOP, at.left, at.top, 0, 0, SWP_NOSIZE);
      }
      // A parent code of 0 loads the top-level rows, the provinces. The city list stays empty
      // until one of them is selected.
      FillCityList(Item(IDC_PICK_PROVINCES), mainDbPath_, 0);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      const int code = HIWORD(wparam);
      if (id == IDC_PICK_PROVINCES && code == LBN_SELCHANGE) {
        HWND provinces = Item(IDC_PICK_PROVINCES);
        // The province row's item data is the parent code for the city list. With no province
        // selected the cities are cleared, so a city from an earlier province cannot be accepted.
        const int row = ListSelection(provinces);
        if (row >= 0) {
          FillCityList(Item(IDC_PICK_CITIES), mainDbPath_, ListRowData(provinces, row));
        } else {
          SendMessageW(Item(IDC_PICK_CITIES), LB_RESETCONTENT, 0, 0);
        }
      } else if ((id == IDC_PICK_CITIES && code == LBN_DBLCLK) || id == IDOK) {
        Accept();
      } else if (id == IDCANCEL) {
        End(IDCANCEL);
      }
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (item.CtlID != IDC_PICK_TITLE) return FALSE;
      DrawChooserTitle(item, L"请选择城市");
      return TRUE;
    }
    case WM_MOUSEMOVE:
      // No capture at opening: it starts once the pointer has left.
      TrackPointerOutside(Handle(), POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      return FALSE;
    case WM_MOUSELEAVE:
      OnPointerLeft(Handle());
      return FALSE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      // A click inside falls through to default handling. A click outside accepts rather than
      // cancels, so the current city selection is kept.
      if (IsOutside(Handle(), POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)})) {
        Accept();
        return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

void CityPopup::Accept() {
  // Capture from the outside-click tracking is dropped before End, so mouse input stops coming
  // here.
  if (GetCapture() == Handle()) ReleaseCapture();
  HWND cities = Item(IDC_PICK_CITIES);
  const int row = ListSelection(cities);
  if (row < 0) {
    End(IDCANCEL);
    return;
  }
  const PlaceChoice city{ListRowText(cities, row), ListRowData(cities, row)};
  // The callback may start a city change that pumps messages: the pop-up
  // is gone by then.
  Chosen chosen = chosen_;
  // After End, only the locals city and chosen are used, not members of this object.
  End(IDOK);
  if (chosen) chosen(city);
}

}  // namespace ygz::ui
