/*
 * Draws one search tab's header and turns clicks on it into posted tab messages. Create records
 * the owner window, the tab index and the message to post, then makes the child window. Each
 * setter stores its value and invalidates the header, so the next WM_PAINT redraws it. Painting
 * goes into an off-screen buffer that is copied to the screen in one step. From the right edge
 * inward, the client is split into the close box, the count box and the caption area.
 */
#include "search/ui/search_tab_header.h"

#include <string>

#include "controls/ui/list_font.h"
#include "platform/wide_text.h"

namespace ygz::ui {
namespace {

const WindowClass kClass{L"YgzSearchTabHeader", IDC_HAND, 0};
constexpr COLORREF kSelectedFill = RGB(0xE1, 0xEE, 0xFF);
constexpr COLORREF kFill = RGB(0xC6, 0xDE, 0xFF);
constexpr COLORREF kCountBorder = RGB(0xE1, 0x4A, 0x00);
constexpr COLORREF kCountFill = RGB(0xFF, 0xE3, 0x8D);
constexpr COLORREF kCloseColour = RGB(0x60, 0x7D, 0x8B);

}  // namespace

bool SearchTabHeader::Create(HWND parent, int tab, UINT tabMessage) {
  owner_ = parent;
  tab_ = tab;
  tabMessage_ = tabMessage;
  font_ = CreateListFont(9, L"宋体");
  return CreateCustomWindow(kClass, 0, L"", WS_CHILD | WS_CLIPSIBLINGS, RECT{0, 0, 10, 10}, parent);
}

void SearchTabHeader::SetCaption(const std::string& caption) {
  caption_ = Widen(caption);
  if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
}

void SearchTabHeader::SetCount(int count) {
  // The interlocked store lets a search thread set the count while a paint on this thread reads
  // it; InvalidateRect only queues the repaint.
  InterlockedExchange(&count_, count);
  if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
}

void SearchTabHeader::SetSelected(bool selected) {
  selected_ = selected;
  if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
}

// For a client 200 wide this gives x 180..195 and y 7..22; Paint and the click test both use it,
// so the drawn cross and the hit area match.
RECT SearchTabHeader::CloseBox(const RECT& client) {
  return RECT{client.right - 20, client.top + 7, client.right - 5, client.top + 22};
}

void SearchTabHeader::Paint() {
  const PaintDc paint(Handle());
  RECT client;
  GetClientRect(Handle(), &client);
  const MemoryDc buffer(paint.Get(), client.right, client.bottom);
  if (!buffer) return;
  HDC dc = buffer.Dc();
  const OwnedBrush fill(CreateSolidBrush(selected_ ? kSelectedFill : kFill));
  FillRect(dc, &client, fill.Get());
  // The selected tab also gets a 2-pixel strip in the unselected fill along its bottom edge.
  if (selected_) {
    const OwnedBrush line(CreateSolidBrush(kFill));
    RECT bottom{client.left, client.bottom - 2, client.right, client.bottom};
    FillRect(dc, &bottom, line.Get());
  }
  const ScopedSelect font(dc, font_.Get());
  SetBkMode(dc, TRANSPARENT);

  // Stops 66 pixels short of the right edge, leaving room for the count box (right-64 to right-24)
  // and the close box (right-20 to right-5).
  RECT text{client.left + 4, client.top, client.right - 66, client.bottom};
  SetTextColor(dc, RGB(0x1A, 0x1A, 0x1A));
  std::wstring caption = caption_;
  DrawTextW(dc, caption.data(), static_cast<int>(caption.size()), &text,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);

  RECT box{client.right - 64, client.top + 6, client.right - 24, client.bottom - 6};
  const OwnedPen border(CreatePen(PS_SOLID, 1, kCountBorder));
  const OwnedBrush boxFill(CreateSolidBrush(kCountFill));
  {
    const ScopedSelect pen(dc, border.Get());
    const ScopedSelect brush(dc, boxFill.Get());
    RoundRect(dc, box.left, box.top, box.right, box.bottom, 6, 6);
  }
  std::wstring count = std::to_wstring(count_);
  SetTextColor(dc, kCountBorder);
  DrawTextW(dc, count.data(), static_cast<int>(count.size()), &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);

  const RECT close = CloseBox(client);
  const OwnedPen cross(CreatePen(PS_SOLID, 2, kCloseColour));
  const ScopedSelect pen(dc, cross.Get());
  MoveToEx(dc, close.left + 3, close.top + 3, nullptr);
  LineTo(dc, close.right - 3, close.bottom - 3);
  MoveToEx(dc, close.right - 3, close.top + 3, nullptr);
  LineTo(dc, close.left + 3, close.bottom - 3);
  buffer.CopyAllTo(paint.Get());
}

LRESULT SearchTabHeader::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  const HWND window = Handle();
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      // Reporting the background as erased avoids a flash, since Paint covers the whole client.
      return 1;
    case WM_LBUTTONDOWN:
      // Capturing the mouse makes the release arrive here even when the pointer has left the
      // header.
      SetCapture(window);
      return 0;
    case WM_LBUTTONUP: {
      if (GetCapture() == window) ReleaseCapture();
      RECT client;
      GetClientRect(window, &client);
      // The short casts keep coordinates left of or above the window negative under capture; a
      // release outside the client posts nothing, which cancels the click.
      const POINT at{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
      if (!PtInRect(&client, at)) return 0;
      const RECT close = CloseBox(client);
      PostMessageW(owner_, tabMessage_, static_cast<WPARAM>(tab_), PtInRect(&close, at) ? 0 : 1);
      return 0;
    }
    default:
      return Default(message, wparam, lparam);
  }
}

}  // namespace ygz::ui
