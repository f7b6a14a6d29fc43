#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include <windows.h>

#include "board/ui/board_layout.h"
#include "controls/ui/dialog_base.h"
#include "controls/ui/image_button.h"
#include "controls/ui/png_image.h"
#include "controls/ui/win_handles.h"

namespace ygz {
class ClientApp;
}

namespace ygz::ui {

inline constexpr COLORREF kClientColour = RGB(0xBB, 0xD9, 0xFF);
inline constexpr COLORREF kStripColour = RGB(0xAC, 0xD0, 0xFF);
inline constexpr COLORREF kLabelColour = RGB(0x0C, 0x52, 0x88);
inline constexpr COLORREF kCityColour = RGB(0x00, 0x56, 0xAC);
inline constexpr COLORREF kCountColour = RGB(0x1A, 0x8A, 0x00);
inline constexpr COLORREF kStatusColour = RGB(0xE1, 0xE1, 0xE1);
inline constexpr COLORREF kPaneBorder = RGB(0x8D, 0xB8, 0xEE);

// The main window's skin: the bands, the status line, the colours of its
// labels, the fonts, the caption pictures and the image buttons. It paints
// where the layout placed things and moves nothing itself.
class BoardSkin {
 public:
  // app: the session and clock of the status line.
  BoardSkin(const DialogBase& board, const BoardLayout& layout, ClientApp& app)
      : board_(board), layout_(layout), app_(app) {}
  BoardSkin(const BoardSkin&) = delete;
  BoardSkin& operator=(const BoardSkin&) = delete;

  // Decoding the pictures takes longer than anything else of ours at
  // start-up: it starts before the window's controls are created, the
  // skin's pictures first, then the extra ones (the tool bar's).
  void Prefetch(const std::vector<int>& extraPictures);
  // Nothing is left for the decoding thread.
  void EndPrefetch() { prefetch_.reset(); }

  // WM_INITDIALOG: pictures, brushes, fonts (the city label's too), then
  // the image buttons of the caption and the strip.
  void Load();
  void CreateButtons();
  // Fonts and row heights of the hot regions and the region tree.
  void StyleRegionPane();
  // What an image button paints behind its picture: the window under it.
  ImageButton::BackgroundPainter Painter();

  void OnPaint();
  INT_PTR OnCtlColor(HDC dc, HWND control);
  void OnDrawItem(const DRAWITEMSTRUCT& item);

 private:
  void PaintWindow(HDC dc, const RECT& client);
  void PaintBackground(HDC dc, POINT origin, SIZE size);
  void PaintStatusLine(HDC dc, int height);

  const DialogBase& board_;
  const BoardLayout& layout_;
  ClientApp& app_;
  std::map<int, PngImagePtr> images_;
  std::unique_ptr<PngPrefetch> prefetch_;
  std::vector<std::unique_ptr<ImageButton>> buttons_;
  OwnedBrush stripBrush_;
  OwnedBrush backBrush_;
  OwnedFont boldFont_;
  OwnedFont statusFont_;
  OwnedFont listBoxFont_;
  OwnedFont treeFont_;
  OwnedFont zoneFont_;
};

}  // namespace ygz::ui
