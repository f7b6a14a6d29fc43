#pragma once

#include <functional>

#include <windows.h>

#include "controls/ui/custom_window.h"
#include "controls/ui/png_image.h"

namespace ygz::ui {

// A skinned button: one picture drawn normally, a second one while the
// pointer is over it, moved down a pixel while it is pressed. A click (or BM_CLICK) sends WM_COMMAND
// with its id and BN_CLICKED to the command window. A checked button keeps
// the second picture with a bar under it (the active feed filter); a
// disabled one is drawn faded and ignores the mouse.
class ImageButton final : public CustomWindow {
 public:
  // Paints the parent's background under the button: dc's origin is the
  // button's top-left corner, at origin in the parent's client area.
  using BackgroundPainter = std::function<void(HDC dc, POINT origin, SIZE size)>;

  ImageButton() = default;

  bool Create(HWND parent, int id, const RECT& rect, PngImagePtr normal, PngImagePtr hover,
              const wchar_t* text = L"");
  // The same with the hover picture as a resource number (SharedPngImage),
  // decoded when it is first drawn: most buttons are never hovered.
  bool Create(HWND parent, int id, const RECT& rect, PngImagePtr normal, int hoverId, const wchar_t* text = L"");
  // Turns an existing child (a template's button) into an image button of
  // the same id and place; the old window is destroyed.
  bool Replace(HWND parent, int id, PngImagePtr normal, PngImagePtr hover);
  void Destroy();

  int Id() const { return id_; }
  void SetBackgroundPainter(BackgroundPainter painter) { background_ = std::move(painter); }
  void SetCommandWindow(HWND window) { commandWindow_ = window; }
  void SetChecked(bool checked);
  bool Checked() const { return checked_; }

 private:
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void Paint();
  void Click();

  HWND commandWindow_ = nullptr;
  int id_ = 0;
  PngImagePtr normal_;
  PngImagePtr hover_;
  int hoverId_ = 0;
  BackgroundPainter background_;
  bool hot_ = false;
  bool pressed_ = false;
  bool checked_ = false;
};

}  // namespace ygz::ui
