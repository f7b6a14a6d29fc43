/*
 * Adds a per-row delete button to an existing list box by subclassing it. Attach installs Proc
 * with this object as reference data, and Proc turns mouse moves into HoverAt. HoverAt creates the
 * owner-drawn "x" child on first use and puts it on the row under the pointer. The button's click
 * reaches the list box, its parent, where Proc calls DeleteHoverRow to remove the remembered row
 * and report its index. Detach undoes all of it and runs from the destructor and from
 * WM_NCDESTROY.
 */
#include "cities/ui/hover_delete_list_box.h"

#include <algorithm>

#include <windowsx.h>
#include <commctrl.h>

#include "controls/ui/dialog_skin.h"

namespace ygz::ui {

namespace {

// Attach and Detach must pass the same id with Proc for RemoveWindowSubclass to find this
// subclass.
constexpr UINT_PTR kSubclass = 0x4D4C;
constexpr UINT_PTR kHideTimer = 1;
constexpr int kButtonSize = 16;

}  // namespace

HoverDeleteListBox::~HoverDeleteListBox() { Detach(); }

void HoverDeleteListBox::Attach(HWND list, RowDeleted deleted) {
  // Attaching again first releases any earlier list, so one object never subclasses two windows.
  Detach();
  list_ = list;
  deleted_ = std::move(deleted);
  // The object's address is the reference data, so the object must outlive the subclass or Detach
  // must run first.
  SetWindowSubclass(list_, &Proc, kSubclass, reinterpret_cast<DWORD_PTR>(this));
}

void HoverDeleteListBox::Detach() {
  if (!list_) return;
  KillTimer(list_, kHideTimer);
  RemoveWindowSubclass(list_, &Proc, kSubclass);
  // IsWindow is checked because the button is a child of the list and may already be destroyed
  // with it when Detach runs from WM_NCDESTROY.
  if (button_ && IsWindow(button_)) DestroyWindow(button_);
  button_ = nullptr;
  list_ = nullptr;
}

void HoverDeleteListBox::HoverAt(POINT client) {
  if (!button_) {
    button_ = CreateWindowExW(0, L"BUTTON", L"x", WS_CHILD | BS_OWNERDRAW, 0, 0, kButtonSize, kButtonSize, list_,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), GetModuleHandleW(nullptr), nullptr);
  }
  // The low word is the nearest row. The high word is nonzero when the point lies below the last
  // row.
  const LRESULT hit = SendMessageW(list_, LB_ITEMFROMPOINT, 0, MAKELPARAM(client.x, client.y));
  const int row = LOWORD(hit);
  RECT rect{};
  // The button is hidden over empty space and for any row whose rect cannot be read.
  if (HIWORD(hit) != 0 || SendMessageW(list_, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect)) == LB_ERR) {
    HideButton();
    return;
  }
  const int height = rect.bottom - rect.top;
  // Example: a 20-pixel row puts the button at top+2, since (20-16+1)/2 = 2. A 12-pixel row gives
  // (12-16+1)/2 = -1, so top-1, and the button is 12 high.
  SetWindowPos(button_, HWND_TOP, rect.right - kButtonSize, rect.top + (height - kButtonSize + 1) / 2, kButtonSize,
               std::min(kButtonSize, height), SWP_SHOWWINDOW | SWP_NOACTIVATE);
  hoverRow_ = row;
  placedAt_ = GetTickCount();
  // Each placement restarts the 800 ms timer and the stored tick. Proc hides the button at the
  // first tick more than 2000 ms later, so it goes after about 2.4 seconds of stillness.
  SetTimer(list_, kHideTimer, 800, nullptr);
}

void HoverDeleteListBox::HideButton() {
  if (button_) ShowWindow(button_, SW_HIDE);
  if (list_) KillTimer(list_, kHideTimer);
}

void HoverDeleteListBox::DeleteHoverRow() {
  HideButton();
  // The row is forgotten before deleting, so a second click with no new hover deletes nothing.
  const int row = hoverRow_;
  hoverRow_ = -1;
  // deleted_ gets the removed row's index. The rows after it have already moved up by one.
  if (row < 0 || SendMessageW(list_, LB_DELETESTRING, static_cast<WPARAM>(row), 0) == LB_ERR) return;
  if (deleted_) deleted_(row);
}

LRESULT CALLBACK HoverDeleteListBox::Proc(HWND list, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                          DWORD_PTR data) {
  auto* self = reinterpret_cast<HoverDeleteListBox*>(data);
  switch (message) {
    case WM_MOUSEMOVE:
      self->HoverAt(POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      break;
    case WM_TIMER:
      if (wparam != kHideTimer) break;
      // The DWORD subtraction stays correct when GetTickCount wraps around.
      if (GetTickCount() - self->placedAt_ > 2000) self->HideButton();
      return 0;
    case WM_COMMAND:
      // The button was created with the list box as its parent, so its BN_CLICKED arrives here.
      if (reinterpret_cast<HWND>(lparam) == self->button_ && self->button_) {
        self->DeleteHoverRow();
        return 0;
      }
      break;
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (item.hwndItem != self->button_) break;
      DrawCloseButton(item, RGB(0x9E, 0x9E, 0x9E));
      return TRUE;
    }
    case LB_SETCURSEL:
    case WM_LBUTTONDOWN:
      // A change of the selection hides the button.
      self->HideButton();
      break;
    case WM_NCDESTROY:
      // Detach removes the subclass and clears the handles, so the destructor later has nothing
      // left to do.
      self->Detach();
      break;
  }
  return DefSubclassProc(list, message, wparam, lparam);
}

}  // namespace ygz::ui
