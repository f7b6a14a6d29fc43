// Where every control of the main window goes; run at start and on resizing.
#include "board/ui/board_layout.h"

#include <algorithm>

#include "main_window.h"

namespace ygz::ui {

namespace {

// Controls missing from the dialog are skipped; only position and size change, never z-order or
// activation.
void Place(HWND dialog, int id, int x, int y, int width, int height) {
  if (HWND control = GetDlgItem(dialog, id)) {
    SetWindowPos(control, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

}  // namespace

void BoardLayout::SizeToWorkArea() {
  RECT work;
  // The work area leaves out the task bar, so the board fills the screen without covering it.
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  MoveWindow(board_.Handle(), work.left, work.top, work.right - work.left, work.bottom - work.top, TRUE);
}

void BoardLayout::ShowOverWorkArea() {
  HWND board = board_.Handle();
  // Restored first so that a minimised or maximised window takes the new size.
  ShowWindow(board, SW_RESTORE);
  SizeToWorkArea();
  ShowWindow(board, SW_SHOW);
  SetForegroundWindow(board);
}

void BoardLayout::Apply() {
  HWND board = board_.Handle();
  if (!board) return;
  RECT client;
  GetClientRect(board, &client);
  const int width = client.right;
  const int height = client.bottom;
  // Nothing is laid out while the client area is empty, as when the window is minimised.
  if (width <= 0 || height <= 0) return;

  // Rounded corners of 20 x 20 pixels.
  RECT window;
  GetWindowRect(board, &window);
  SetWindowRgn(board, CreateRoundRectRgn(0, 0, window.right - window.left + 1, window.bottom - window.top + 1, 20, 20),
               TRUE);

  LayoutCaption(width);
  LayoutStrip(width);
  LayoutListArea(width, height);
  InvalidateRect(board, nullptr, FALSE);
}

// Title, hot zones and the caption buttons on the right.
void BoardLayout::LayoutCaption(int width) {
  HWND board = board_.Handle();
  Place(board, IDC_BOARD_TITLE, 14, 33, 206, 52);
  // Caption buttons go from right to left, starting 8 pixels inside the right edge with 2 pixels
  // between them, so IDC_BOARD_HIDE is rightmost and IDC_BOARD_MENU leftmost.
  int x = width - 8 - kCaptionButtonWidth;
  for (int id : {IDC_BOARD_HIDE, IDC_BOARD_MAXIMISE, IDC_BOARD_MINIMISE, IDC_BOARD_MENU}) {
    Place(board, id, x, 4, kCaptionButtonWidth, kCaptionButtonHeight);
    x -= kCaptionButtonWidth + 2;
  }
  static constexpr int kZoneWidths[5] = {34, 46, 34, 46, 34};
  int zoneRight = x - 8;
  // Zones go from right to left starting 8 pixels left of the last button, so zone 4 is rightmost;
  // each rectangle is kept in hotZones_ for ZoneAt, and control IDC_ZONE_SETTINGS + i covers the
  // same place.
  for (int i = 4; i >= 0; --i) {
    const int w = kZoneWidths[i];
    hotZones_[static_cast<std::size_t>(i)] = RECT{zoneRight - w, 6, zoneRight, 26};
    Place(board, IDC_ZONE_SETTINGS + i, zoneRight - w, 6, w, 20);
    zoneRight -= w;
  }
  // messagesHome_ keeps the two message buttons' positions, 78 and 44 pixels left of the right
  // edge.
  messagesHome_[0] = POINT{width - 78, 84};
  messagesHome_[1] = POINT{width - 44, 84};
  Place(board, IDC_MESSAGES_A, messagesHome_[0].x, messagesHome_[0].y, 28, 24);
  Place(board, IDC_MESSAGES_B, messagesHome_[1].x, messagesHome_[1].y, 28, 24);
}

void BoardLayout::LayoutStrip(int width) {
  HWND board = board_.Handle();
  // Buttons of 24 pixels are centred vertically in the strip, and text controls sit 4 pixels
  // lower.
  const int y = kStripTop + (kStripHeight - 24) / 2;
  const int textY = y + 4;

  // The search side from the right edge.
  int right = width - kMargin;
  // Each of these buttons takes 24 pixels plus a 4-pixel gap, so right moves 28 pixels per button.
  for (int id : {IDC_SEARCH_CLOSE_ALL, IDC_SEARCH_PANEL_CLOSE, IDC_SEARCH_OPEN}) {
    Place(board, id, right - 24, y, 24, 24);
    right -= 28;
  }
  Place(board, IDC_SEARCH_HISTORY, right - 68, y, 68, 24);
  right -= 72;
  Place(board, IDC_SEARCH_PRESETS, right - 56, y, 56, 24);
  right -= 60;
  Place(board, IDC_KEYWORD_SEARCH, right - 56, y, 56, 24);
  right -= 60;

  // The feed side from the left; on a narrow window the weather keeps only
  // its picture (its text shows when the pointer is on it) and then the
  // font buttons lose their label, so that the keyword box never covers the
  // count: it narrows down to kKeywordMin before either goes.
  constexpr int kKeywordWidth = 180;
  constexpr int kKeywordMin = 120;
  constexpr int kWeatherTextWidth = 112;
  constexpr int kFontLabelWidth = 58;
  // 470 pixels: the sum of the advances from the scroll box to the end of the count.
  constexpr int kFeedSideWidth = 56 + 56 + 104 + kFontLabelWidth + 28 + 40 + 48 + 80;
  // With 290 pixels before the scroll box, the weather text stays when 290 + 470 + 120 + 4 = 884
  // <= right; the font label stays when 290 - 112 + 470 + 120 + 4 = 772 <= right, or whenever the
  // weather text stays.
  const bool weatherText = 290 + kFeedSideWidth + kKeywordMin + 4 <= right;
  const bool fontLabel = weatherText || 290 - kWeatherTextWidth + kFeedSideWidth + kKeywordMin + 4 <= right;
  Place(board, IDC_CITY_LABEL, 14, y + 2, 120, 20);
  const int weatherLeft = 136;
  const int textWidth = weatherText ? kWeatherTextWidth - 2 : 0;
  Place(board, IDC_WEATHER_TEXT, weatherLeft, textY, textWidth, 18);
  // Without text, the picture moves to 136, where the text would start; the weather area always
  // spans from 136 to 4 pixels past the picture.
  const int pictureLeft = weatherText ? weatherLeft + kWeatherTextWidth : weatherLeft;
  Place(board, IDC_WEATHER_PICTURE, pictureLeft, y, 24, 24);
  Place(board, IDC_WEATHER_AREA, weatherLeft, y, pictureLeft + 28 - weatherLeft, 24);
  // With the weather text, x starts at 136 + 112 + 42 = 290, the figure used in the width tests
  // above.
  int x = pictureLeft + 42;
  Place(board, IDC_SCROLL, x, textY, 52, 18);
  x += 56;
  Place(board, IDC_MASK, x, textY, 52, 18);
  x += 56;
  Place(board, IDC_HIDE_DEALT, x, textY, 92, 18);
  x += 104;
  Place(board, IDC_FONT_LABEL, x, textY + 1, fontLabel ? 56 : 0, 18);
  if (fontLabel) x += kFontLabelWidth;
  Place(board, IDC_FONT_SMALLER, x, y, 24, 24);
  x += 28;
  Place(board, IDC_FONT_LARGER, x, y, 24, 24);
  x += 40;
  Place(board, IDC_COUNT_CAPTION, x, textY + 1, 48, 18);
  x += 48;
  Place(board, IDC_FEED_COUNT, x, textY + 1, 80, 18);
  x += 80;

  // The keyword box takes the space between the count and the search buttons, less 4 pixels, from
  // 0 up to 180, right-aligned at right; its 200-pixel height includes the combo box's drop-down
  // list.
  const int keywordWidth = std::clamp(right - 4 - x, 0, kKeywordWidth);
  Place(board, IDC_KEYWORD_COMBO, right - keywordWidth, y + 1, keywordWidth, 200);
}

void BoardLayout::LayoutListArea(int width, int height) {
  HWND board = board_.Handle();
  const int top = kListTop;
  const int bottom = height - kBottomBand - kMargin;
  int listLeft = kMargin;
  int listRight = width - kMargin;
  const int paneWidth = regionPaneShown_ ? kRegionPaneWidth : 0;
  int paneLeft = 0;
  int stripLeft = 0;
  // Side 1 puts the pane at the right edge, with the toggle strip left of it and the list ending 2
  // pixels before the strip; otherwise the pane is at the left and the list starts 2 pixels after
  // the strip. A hidden pane has zero width, so only the strip remains.
  if (regionPaneSide_ == 1) {
    paneLeft = width - kMargin - paneWidth;
    stripLeft = paneLeft - (regionPaneShown_ ? kRegionStrip + 4 : kRegionStrip);
    listRight = stripLeft - 2;
  } else {
    paneLeft = kMargin;
    stripLeft = paneLeft + paneWidth + (regionPaneShown_ ? 4 : 0);
    listLeft = stripLeft + kRegionStrip + 2;
  }
  Place(board, IDC_REGION_SIDE, stripLeft, top, kRegionStrip, bottom - top);
  // The strip shows ">>" when the pane is shown on side 1 or hidden on side 0, and "<<" otherwise.
  const bool arrowsRight = (regionPaneSide_ == 1) == regionPaneShown_;
  SetDlgItemTextW(board, IDC_REGION_SIDE, arrowsRight ? L">>" : L"<<");

  const int show = regionPaneShown_ ? SW_SHOW : SW_HIDE;
  for (int id : {IDC_HOT_REGION_LABEL, IDC_HOT_REGIONS, IDC_REGION_TREE, IDC_REGION_LISTS}) {
    ShowWindow(GetDlgItem(board, id), show);
  }
  if (regionPaneShown_) {
    Place(board, IDC_REGION_FRAME, paneLeft, top, paneWidth, bottom - top);
    const int inner = paneWidth - 2;
    Place(board, IDC_HOT_REGION_LABEL, paneLeft + 1, top + 1, inner, 24);
    // Hot regions take two fifths of the pane's height, for example 200 of 500 pixels; the tree
    // fills the rest down to 30 pixels above the bottom, where the lists button sits.
    const int listHeight = (bottom - top) * 2 / 5;
    Place(board, IDC_HOT_REGIONS, paneLeft + 1, top + 26, inner, listHeight);
    const int treeTop = top + 26 + listHeight + 4;
    Place(board, IDC_REGION_TREE, paneLeft + 1, treeTop, inner, bottom - 30 - treeTop);
    Place(board, IDC_REGION_LISTS, paneLeft + 4, bottom - 28, inner - 6, 24);
  }

  Place(board, IDC_LIST_AREA, listLeft, top, listRight - listLeft, bottom - top);
  RECT feedArea{listLeft, top, listRight, bottom};
  // When listArea_ is set, it derives the feed list's rectangle from the full list area, and the
  // search lists are not moved.
  if (listArea_) {
    feedArea = listArea_(feedArea);
    if (feedList_.Handle()) {
      SetWindowPos(feedList_.Handle(), nullptr, feedArea.left, feedArea.top, feedArea.right - feedArea.left,
                   feedArea.bottom - feedArea.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return;
  }
  if (feedList_.Handle()) {
    SetWindowPos(feedList_.Handle(), nullptr, listLeft, top, listRight - listLeft, bottom - top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The search lists fill the lower half of the list area, the same half that CreateLists gives
  // them.
  const int half = (top + bottom) / 2;
  for (auto& list : searchLists_) {
    if (list.Handle()) {
      SetWindowPos(list.Handle(), nullptr, listLeft, half, listRight - listLeft, bottom - half,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
}

void BoardLayout::ToggleRegionPane() {
  regionPaneShown_ = !regionPaneShown_;
  Apply();
}

bool BoardLayout::SetRegionPaneSide(int side) {
  // Returns false when the side is unchanged and does not lay out anything itself; callers run
  // Apply only after a change.
  if (side == regionPaneSide_) return false;
  regionPaneSide_ = side;
  return true;
}

int BoardLayout::ZoneAt(POINT at) const {
  for (int i = 0; i < kHotZones; ++i) {
    if (PtInRect(&hotZones_[static_cast<std::size_t>(i)], at)) return i;
  }
  return -1;
}

LRESULT BoardLayout::HitTest(POINT screen) const {
  POINT at = screen;
  ScreenToClient(board_.Handle(), &at);
  // In the top band, points outside the hot zones report HTCAPTION, so the band drags the window
  // like a title bar; the zones and everything below stay client area, so their clicks reach
  // OnLButtonDown.
  if (at.y >= 0 && at.y < kTopBand) return ZoneAt(at) >= 0 ? HTCLIENT : HTCAPTION;
  return HTCLIENT;
}

}  // namespace ygz::ui
