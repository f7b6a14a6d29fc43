// The main window's skin: bands, labels, colours and the image buttons.
#include "board/ui/board_skin.h"

#include <ctime>
#include <iterator>

#include <commctrl.h>

#include "app/client_app.h"
#include "app/client_version.h"
#include "base/local_time.h"
#include "controls/ui/win_text.h"
#include "main_window.h"

namespace ygz::ui {

namespace {

// One image button of the skin: its control id, the resource ids of its picture and its hover
// picture, and a fallback text; an image of 0 is skipped by Prefetch and Load, and CreateButtons
// then gives that button no picture.
struct SkinButton {
  int id;
  int image;
  int hover;
  const wchar_t* text;
};

// Prefetch, Load and CreateButtons all walk this table in this order, so buttons_ ends up holding
// the buttons in the same order.
constexpr SkinButton kSkinButtons[] = {
    {IDC_BOARD_MENU, IDP_MENU, IDP_MENU_HOVER, L"菜单"},
    {IDC_BOARD_MINIMISE, IDP_MINIMISE, IDP_MINIMISE_HOVER, L"-"},
    {IDC_BOARD_MAXIMISE, IDP_MAXIMISE, IDP_MAXIMISE_HOVER, L"+"},
    {IDC_BOARD_HIDE, IDP_HIDE, IDP_HIDE_HOVER, L"x"},
    {IDC_FONT_LARGER, IDP_FONT_LARGER, IDP_FONT_LARGER_HOVER, L"A+"},
    {IDC_FONT_SMALLER, IDP_FONT_SMALLER, IDP_FONT_SMALLER_HOVER, L"A-"},
    {IDC_KEYWORD_SEARCH, IDP_SEARCH, IDP_SEARCH_HOVER, L"搜索"},
    {IDC_SEARCH_PRESETS, IDP_PRESETS, IDP_PRESETS_HOVER, L"预置"},
    {IDC_SEARCH_OPEN, IDP_PANEL_OPEN, IDP_PANEL_OPEN_HOVER, L""},
    {IDC_SEARCH_PANEL_CLOSE, IDP_PANEL_CLOSE, IDP_PANEL_CLOSE_HOVER, L""},
    {IDC_SEARCH_CLOSE_ALL, IDP_CLOSE_ALL, IDP_CLOSE_ALL_HOVER, L""},
    {IDC_MESSAGES_A, IDP_MESSAGES, IDP_MESSAGES_HOVER, L""},
    {IDC_MESSAGES_B, IDP_MESSAGES_MORE, IDP_MESSAGES_MORE_HOVER, L"..."},
};

// Pictures the skin draws itself: PaintWindow draws the two bands and OnDrawItem draws the title
// and hot-regions pictures.
constexpr int kSkinImages[] = {IDP_BAND_TOP, IDP_BAND_BOTTOM, IDP_TITLE, IDP_HOT_REGIONS};

}  // namespace

// The id list puts the skin's own pictures first, then each button's normal picture (hover
// pictures are not included), then the caller's extras; making a new PngPrefetch drops any earlier
// one.
void BoardSkin::Prefetch(const std::vector<int>& extraPictures) {
  std::vector<int> ids(std::begin(kSkinImages), std::end(kSkinImages));
  for (const SkinButton& b : kSkinButtons) {
    if (b.image) ids.push_back(b.image);
  }
  ids.insert(ids.end(), extraPictures.begin(), extraPictures.end());
  prefetch_ = std::make_unique<PngPrefetch>(std::move(ids));
}

void BoardSkin::Load() {
  GdiplusSession gdiplus;
  // Hover pictures are decoded when first drawn (SkinButtons).
  for (int id : kSkinImages) images_[id] = SharedPngImage(id);
  for (const SkinButton& b : kSkinButtons) {
    if (b.image) images_[b.image] = SharedPngImage(b.image);
  }
  stripBrush_.Reset(CreateSolidBrush(kStripColour));
  backBrush_.Reset(CreateSolidBrush(kClientColour));
  // A negative height asks for a character height in pixels, so this font and the zone font keep a
  // fixed size whatever the screen's DPI.
  boldFont_.Reset(
      CreateFontW(-15, 0, 0, 0, FW_BOLD, 0, 0, 0, GB2312_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0, L"Microsoft YaHei"));
  zoneFont_.Reset(
      CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0, L"Microsoft YaHei"));
  // The status and list-box fonts are given in points and scaled by the DC's vertical DPI: at 96
  // dpi, MulDiv(10, 96, 72) rounds 13.33 to 13 pixels, and 12 points become 16.
  const int dpi = GetDeviceCaps(WindowDc().Get(), LOGPIXELSY);
  statusFont_.Reset(
      CreateFontW(-MulDiv(10, dpi, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, L"宋体"));
  listBoxFont_.Reset(
      CreateFontW(-MulDiv(12, dpi, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, L"宋体"));
  treeFont_.Reset(CreateFontW(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, L"宋体"));
  // FALSE sets the font without redrawing the label right away.
  SendDlgItemMessageW(board_.Handle(), IDC_CITY_LABEL, WM_SETFONT, reinterpret_cast<WPARAM>(boldFont_.Get()), FALSE);
}

// Uses the fonts made by Load, so it must run after Load.
void BoardSkin::StyleRegionPane() {
  HWND hotRegions = GetDlgItem(board_.Handle(), IDC_HOT_REGIONS);
  // For a list box whose items all share one height, index 0 sets the height of every row to 20
  // pixels.
  SendMessageW(hotRegions, LB_SETITEMHEIGHT, 0, 20);
  SendMessageW(hotRegions, WM_SETFONT, reinterpret_cast<WPARAM>(listBoxFont_.Get()), FALSE);
  HWND tree = GetDlgItem(board_.Handle(), IDC_REGION_TREE);
  TreeView_SetItemHeight(tree, 20);
  SendMessageW(tree, WM_SETFONT, reinterpret_cast<WPARAM>(treeFont_.Get()), FALSE);
}

// The painter captures this, so it may only be called while this skin exists.
ImageButton::BackgroundPainter BoardSkin::Painter() {
  return [this](HDC dc, POINT origin, SIZE size) { PaintBackground(dc, origin, size); };
}

// Each button is created at (0,0) with a 24×24 size, and the layout moves it later. images_ is
// read with operator[], so if Load has not run yet, an empty entry is added and the button gets no
// picture.
void BoardSkin::CreateButtons() {
  for (const SkinButton& b : kSkinButtons) {
    auto button = std::make_unique<ImageButton>();
    const RECT r{0, 0, 24, 24};
    button->Create(board_.Handle(), b.id, r, b.image ? images_[b.image] : nullptr, b.hover, b.text);
    button->SetBackgroundPainter(Painter());
    buttons_.push_back(std::move(button));
  }
}

// Draws the window's own painting into dc so that the client point origin lands at dc's (0,0). For
// example, a button at (200,10) that is 24×24 gets viewport origin (-200,-10) and a clip of
// (200,10)-(224,34): the whole client is painted, but only that square reaches dc. SaveDC and
// RestoreDC return the caller's viewport and clip to how they were.
void BoardSkin::PaintBackground(HDC dc, POINT origin, SIZE size) {
  RECT client;
  GetClientRect(board_.Handle(), &client);
  const int saved = SaveDC(dc);
  SetViewportOrgEx(dc, -origin.x, -origin.y, nullptr);
  IntersectClipRect(dc, origin.x, origin.y, origin.x + size.cx, origin.y + size.cy);
  PaintWindow(dc, client);
  RestoreDC(dc, saved);
}

// Drawing order decides what lies on top: the background fill, then the strip, then the bands over
// them, then the zone texts, the pane frame and the status line.
void BoardSkin::PaintWindow(HDC dc, const RECT& client) {
  HWND board = board_.Handle();
  const int width = client.right;
  const int height = client.bottom;
  FillRect(dc, &client, backBrush_.Get());
  RECT strip{0, kStripTop, width, kStripTop + kStripHeight};
  FillRect(dc, &strip, stripBrush_.Get());
  if (const auto& top = images_[IDP_BAND_TOP]) top->Draw(dc, 0, 0, width, kTopBand);
  if (const auto& bottom = images_[IDP_BAND_BOTTOM]) bottom->Draw(dc, 0, height - kBottomBand, width, kBottomBand);

  SetBkMode(dc, TRANSPARENT);
  // Hot zones of the caption: small white links.
  ScopedSelect zoneFont(dc, zoneFont_.Get());
  SetTextColor(dc, RGB(0xE3, 0xEE, 0xFF));
  // The five zone labels use consecutive control ids starting at IDC_ZONE_SETTINGS; a text longer
  // than 15 characters is cut.
  for (int i = 0; i < 5; ++i) {
    wchar_t text[16] = L"";
    GetDlgItemTextW(board, IDC_ZONE_SETTINGS + i, text, 16);
    // DrawTextW takes a non-const RECT, so the rectangle is copied.
    RECT r = layout_.HotZones()[static_cast<std::size_t>(i)];
    DrawTextW(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }

  // Frame of the region pane.
  if (layout_.RegionPaneShown()) {
    RECT pane;
    GetWindowRect(GetDlgItem(board, IDC_REGION_FRAME), &pane);
    // Mapping two points converts both corners of the frame's screen rectangle into client
    // coordinates.
    MapWindowPoints(nullptr, board, reinterpret_cast<POINT*>(&pane), 2);
    // The pen is declared before its selection so it outlives that selection. The white fill and
    // the one-pixel outset give a rounded frame with 6×6 corners just outside the pane.
    const OwnedPen pen(CreatePen(PS_SOLID, 1, kPaneBorder));
    ScopedSelect selectPen(dc, pen.Get());
    ScopedSelect selectBrush(dc, GetStockObject(WHITE_BRUSH));
    RoundRect(dc, pane.left - 1, pane.top - 1, pane.right + 1, pane.bottom + 1, 6, 6);
  }
  PaintStatusLine(dc, height);
}

// In the bottom band.
void BoardSkin::PaintStatusLine(HDC dc, int height) {
  const UserSessionData session = app_.Session().Snapshot();
  // If LocalTime fails, the all-zero tm prints year 1900, month 01, day 00.
  const std::tm local = LocalTime(app_.Time().NowMs()).value_or(std::tm{});
  char date[64];
  std::snprintf(date, sizeof date, "%04d年%02d月%02d日", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  const std::string status = "欢迎您" + session.trueName + ", 现在是" + date + " " + "      当前主程序版本 " +
                             kClientVersion + "    客服电话请联系" + session.managerPhone;
  ScopedSelect statusFont(dc, statusFont_.Get());
  SetTextColor(dc, kStatusColour);
  const std::wstring line = Widen(status);
  TEXTMETRICW metrics;
  GetTextMetricsW(dc, &metrics);
  // Centred vertically in the bottom band: with a client height of 700 and tmHeight 13, y = 675 +
  // (25 − 13) / 2 = 681.
  TextOutW(dc, 10, height - kBottomBand + (kBottomBand - metrics.tmHeight) / 2, line.c_str(),
           static_cast<int>(line.size()));
}

void BoardSkin::OnPaint() {
  // The whole client is painted into a memory bitmap and only the dirty rectangle is copied to the
  // screen. If the buffer cannot be made, nothing is drawn.
  const PaintDc paint(board_.Handle());
  RECT client;
  GetClientRect(board_.Handle(), &client);
  const MemoryDc buffer(paint.Get(), client.right, client.bottom);
  if (!buffer) return;
  PaintWindow(buffer.Dc(), client);
  buffer.CopyTo(paint.Get(), paint.Dirty());
}

// The returned brush paints the control's background, and it is either owned by the skin or a
// stock object.
INT_PTR BoardSkin::OnCtlColor(HDC dc, HWND control) {
  const int id = GetDlgCtrlID(control);
  switch (id) {
    case IDC_CITY_LABEL:
      SetTextColor(dc, kCityColour);
      SetBkMode(dc, TRANSPARENT);
      return reinterpret_cast<INT_PTR>(stripBrush_.Get());
    case IDC_FEED_COUNT:
      SetTextColor(dc, kCountColour);
      SetBkMode(dc, TRANSPARENT);
      return reinterpret_cast<INT_PTR>(stripBrush_.Get());
    case IDC_MASK:
    // These two labels get an opaque background in the strip's colour instead of a transparent
    // one.
    case IDC_HIDE_DEALT:
      SetTextColor(dc, kLabelColour);
      SetBkColor(dc, kStripColour);
      return reinterpret_cast<INT_PTR>(stripBrush_.Get());
    case IDC_HOT_REGIONS:
      SetTextColor(dc, RGB(0, 0, 0));
      return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
    case IDC_FONT_LABEL:
    case IDC_SCROLL:
    case IDC_COUNT_CAPTION:
    case IDC_HIDE_OWN:
    case IDC_CITY_SWITCH:
    case IDC_WEATHER_TEXT:
    // The named cases only document which controls take the default; every other control also gets
    // label text on the strip brush.
    default:
      SetTextColor(dc, kLabelColour);
      SetBkMode(dc, TRANSPARENT);
      SetBkColor(dc, kStripColour);
      return reinterpret_cast<INT_PTR>(stripBrush_.Get());
  }
}

void BoardSkin::OnDrawItem(const DRAWITEMSTRUCT& item) {
  const RECT& r = item.rcItem;
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  const MemoryDc buffer(item.hDC, width, height);
  if (!buffer) return;
  HDC memory = buffer.Dc();
  POINT origin{0, 0};
  // Converts the control's top-left corner into board client coordinates, so the background copied
  // behind it is the part of the window it covers.
  MapWindowPoints(item.hwndItem, board_.Handle(), &origin, 1);
  PaintBackground(memory, origin, SIZE{width, height});
  // Any owner-drawn control other than the title gets the hot-regions picture.
  const int image = item.CtlID == IDC_BOARD_TITLE ? IDP_TITLE : IDP_HOT_REGIONS;
  if (const auto& picture = images_[image]) {
    if (item.CtlID == IDC_BOARD_TITLE) {
      // The title keeps its natural size and is centred vertically: a 24-pixel picture in a
      // 36-pixel item is drawn at y = 6.
      picture->Draw(memory, 0, (height - picture->Height()) / 2);
    } else {
      // The hot-regions picture is stretched to fill the whole item.
      picture->Draw(memory, 0, 0, width, height);
    }
  }
  buffer.CopyAllTo(item.hDC, POINT{r.left, r.top});
}

}  // namespace ygz::ui
