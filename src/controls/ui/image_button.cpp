/*
 * A custom child window that paints a picture button and reports clicks as WM_COMMAND. Create
 * stores the pictures, id and command window, then makes the window. OnMessage turns mouse and
 * button messages into the hot, pressed and checked flags and invalidates the window on each
 * change. Paint draws from those flags into an off-screen buffer. A left-button release inside the
 * client area, or BM_CLICK on an enabled button, ends in Click, and a hover picture given as a
 * resource number is decoded on the first paint that needs it.
 */
#include "controls/ui/image_button.h"

#include <string>
#include <utility>

#include "controls/ui/win_handles.h"

namespace ygz::ui {

namespace {

const WindowClass kClass{L"YgzImageButton", IDC_HAND, 0};

}  // namespace

bool ImageButton::Create(HWND parent, int id, const RECT& rect, PngImagePtr normal, PngImagePtr hover,
                         const wchar_t* text) {
  // Destroying first lets Create be called again on the same object, replacing its window.
  Destroy();
  id_ = id;
  normal_ = std::move(normal);
  hover_ = std::move(hover);
  // Cleared so that an earlier resource number is not decoded over the new pictures; the other
  // Create sets it after this call returns.
  hoverId_ = 0;
  // The parent by default; SetCommandWindow can send clicks elsewhere afterwards.
  commandWindow_ = parent;
  return CreateCustomWindow(kClass, 0, text, WS_CHILD | WS_VISIBLE, rect, parent, id);
}

bool ImageButton::Create(HWND parent, int id, const RECT& rect, PngImagePtr normal, int hoverId,
                         const wchar_t* text) {
  if (!Create(parent, id, rect, std::move(normal), nullptr, text)) return false;
  hoverId_ = hoverId;
  return true;
}

bool ImageButton::Replace(HWND parent, int id, PngImagePtr normal, PngImagePtr hover) {
  HWND old = GetDlgItem(parent, id);
  if (!old) return false;
  RECT r;
  GetWindowRect(old, &r);
  // GetWindowRect gives screen coordinates; mapping both corners into the parent's client area
  // gives the rect that Create expects.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  wchar_t text[64] = L"";
  GetWindowTextW(old, text, 64);
  // Create always adds WS_VISIBLE, so a hidden template button is hidden again after the swap.
  const bool visible = (GetWindowLongW(old, GWL_STYLE) & WS_VISIBLE) != 0;
  DestroyWindow(old);
  if (!Create(parent, id, r, std::move(normal), std::move(hover), text)) return false;
  if (!visible) ShowWindow(Handle(), SW_HIDE);
  return true;
}

void ImageButton::Destroy() { DestroyWindowNow(); }

void ImageButton::SetChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
}

LRESULT ImageButton::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  const HWND window = Handle();
  switch (message) {
    case WM_ERASEBKGND:
      // Nonzero tells the system the background is done: Paint covers every pixel from its buffer,
      // so an erase would only flicker.
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ENABLE:
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_MOUSEMOVE:
      // TrackMouseEvent is asked for once each time the pointer enters; WM_MOUSELEAVE clears hot_,
      // so the next move asks again.
      if (!hot_) {
        hot_ = true;
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window, 0};
        TrackMouseEvent(&track);
        InvalidateRect(window, nullptr, FALSE);
      }
      return 0;
    case WM_MOUSELEAVE:
      hot_ = false;
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      pressed_ = true;
      // The capture delivers the release here even when it happens outside the button, where it
      // then cancels the click.
      SetCapture(window);
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_LBUTTONUP: {
      if (!pressed_) return 0;
      pressed_ = false;
      ReleaseCapture();
      InvalidateRect(window, nullptr, FALSE);
      RECT r;
      GetClientRect(window, &r);
      // Cast through short because coordinates under capture can be negative, to the left of or
      // above the button.
      const POINT at{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
      if (PtInRect(&r, at)) Click();
      return 0;
    }
    case WM_CAPTURECHANGED:
      // When another window takes the capture, the press is cancelled, so a later release does
      // nothing.
      pressed_ = false;
      return 0;
    case BM_CLICK:
      if (IsWindowEnabled(window)) Click();
      return 0;
    case BM_GETCHECK:
      return checked_ ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
      // Any value other than BST_CHECKED, including BST_INDETERMINATE, unchecks the button.
      SetChecked(wparam == BST_CHECKED);
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

void ImageButton::Click() {
  const HWND self = Handle();
  // A null command window falls back to the current parent.
  HWND target = commandWindow_ ? commandWindow_ : GetParent(self);
  const int id = id_;
  // The command may destroy this button (a tool-bar rebuild), so nothing
  // of the object is touched after the send.
  SendMessageW(target, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(self));
}

void ImageButton::Paint() {
  const HWND window = Handle();
  const PaintDc paint(window);
  HDC dc = paint.Get();
  RECT r;
  GetClientRect(window, &r);
  const int width = r.right;
  const int height = r.bottom;
  // All drawing goes to this buffer and is copied to the screen in one step at the end.
  const MemoryDc buffer(dc, width, height);
  if (!buffer) return;
  HDC memory = buffer.Dc();
  if (background_) {
    POINT origin{0, 0};
    // The origin is the button's top-left corner in the parent's client area, so the painter can
    // draw the matching part of the parent's background.
    MapWindowPoints(window, GetParent(window), &origin, 1);
    background_(memory, origin, SIZE{width, height});
  } else {
    FillRect(memory, &r, GetSysColorBrush(COLOR_BTNFACE));
  }
  const bool enabled = IsWindowEnabled(window) != FALSE;
  const bool useHover = enabled && (checked_ || hot_ || pressed_);
  // std::exchange zeroes hoverId_ before decoding, so a resource that fails to load is tried only
  // once.
  if (useHover && !hover_ && hoverId_ != 0) hover_ = SharedPngImage(std::exchange(hoverId_, 0));
  const PngImage* picture = (useHover && hover_) ? hover_.get() : normal_.get();
  // A press shows as the hover picture moved down a pixel, like a key going in.
  const int pressedOffset = enabled && pressed_ && hot_ ? 1 : 0;
  if (picture) {
    if (enabled) {
      picture->Draw(memory, pressedOffset, pressedOffset, width, height);
    } else {
      // Faded: draw into a scratch layer and blend it at a third.
      const MemoryDc layer(dc, width, height);
      if (layer) {
        // The layer starts as a copy of the background, so blending it back changes only the
        // pixels where the picture is drawn.
        buffer.CopyAllTo(layer.Dc());
        picture->Draw(layer.Dc(), 0, 0, width, height);
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 100, 0};
        AlphaBlend(memory, 0, 0, width, height, layer.Dc(), 0, 0, width, height, blend);
      }
    }
  } else {
    wchar_t text[64] = L"";
    GetWindowTextW(window, text, 64);
    SetBkMode(memory, TRANSPARENT);
    SetTextColor(memory, enabled ? RGB(0x0C, 0x52, 0x88) : RGB(0x90, 0x9C, 0xA8));
    const ScopedSelect font(memory, reinterpret_cast<HFONT>(SendMessageW(GetParent(window), WM_GETFONT, 0, 0)));
    DrawTextW(memory, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  if (checked_) {
    // A three-pixel bar under the middle half of the button: for a 40 by 30 button it spans x 10
    // to 30 and y 27 to 30.
    RECT bar{width / 4, height - 3, width - width / 4, height};
    const OwnedBrush brush(CreateSolidBrush(RGB(0xFF, 0xC1, 0x07)));
    FillRect(memory, &bar, brush.Get());
  }
  buffer.CopyAllTo(dc);
}

}  // namespace ygz::ui
