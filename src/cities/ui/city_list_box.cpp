/*
 * Thin helpers over Win32 list-box messages that convert between UTF-8 and wide text, plus the
 * title band and the pointer capture that the chooser pop-ups share. TrackPointerOutside and
 * OnPointerLeft together hold the capture while the pointer is outside the client area and release
 * it inside, re-arming TME_LEAVE each time the pointer comes back in.
 */
#include "cities/ui/city_list_box.h"

#include "cities/city_directory.h"
#include "controls/ui/dialog_skin.h"
#include "controls/ui/win_text.h"

namespace ygz::ui {

void FillCityList(HWND list, const std::string& mainDbPath, std::int64_t parentCode) {
  // Redraw is switched off while the list is refilled, and the list is repainted once at the end.
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (const auto& city : CityChildren(mainDbPath, parentCode)) AddListRow(list, city.name, city.code);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

int AddListRow(HWND list, const std::string& text, std::int64_t data) {
  const LRESULT row = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(text).c_str()));
  // LB_ADDSTRING gives a negative value (LB_ERR or LB_ERRSPACE) on failure, so no item data is
  // set.
  if (row < 0) return -1;
  SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(row), static_cast<LPARAM>(data));
  return static_cast<int>(row);
}

std::string ListRowText(HWND list, int row) {
  const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
  // A length of zero or less covers both an empty row and LB_ERR for a bad index.
  if (length <= 0) return {};
  // The extra character makes room for the terminating null that LB_GETTEXT writes; it is cut off
  // again afterwards.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return Narrow(text);
}

std::int64_t ListRowData(HWND list, int row) {
  return static_cast<std::int64_t>(SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
}

int ListSelection(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)); }

int ListCount(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)); }

void DrawChooserTitle(const DRAWITEMSTRUCT& item, const wchar_t* title) {
  FillGradient(item.hDC, item.rcItem, skin::kBandTop, skin::kBandBottom);
  DrawCenteredText(item.hDC, item.rcItem, title, 15, FW_BOLD, RGB(0xFF, 0xFF, 0xFF));
}

bool IsOutside(HWND window, POINT client) {
  RECT rect{};
  GetClientRect(window, &rect);
  return !PtInRect(&rect, client);
}

void TrackPointerOutside(HWND window, POINT client) {
  const bool outside = IsOutside(window, client);
  // While the pointer is outside, the window holds the capture so that moves and presses outside
  // still reach it.
  if (outside && GetCapture() != window) SetCapture(window);
  if (outside) return;
  if (GetCapture() == window) ReleaseCapture();
  // Told when the pointer leaves again (to a child control or outside).
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, window, 0};
  TrackMouseEvent(&track);
}

void OnPointerLeft(HWND window) {
  POINT at{};
  GetCursorPos(&at);
  ScreenToClient(window, &at);
  // WM_MOUSELEAVE also arrives when the pointer enters a child control. The capture is taken only
  // when the pointer is really outside the client rectangle.
  if (IsOutside(window, at) && GetCapture() != window) SetCapture(window);
}

}  // namespace ygz::ui
