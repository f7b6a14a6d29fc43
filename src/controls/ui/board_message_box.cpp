#include "controls/ui/board_message_box.h"

#include <algorithm>

#include "controls/ui/dialog_base.h"
#include "controls/ui/dialog_skin.h"
#include "controls/ui/win_handles.h"
#include "message_box.h"

namespace ygz::ui {

namespace {

constexpr int kBand = 30;
constexpr int kMargin = 16;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 28;
constexpr int kMinWidth = 280;
constexpr int kMaxTextWidth = 420;

class BoardMessageDialog final : public DialogBase {
 public:
  BoardMessageDialog(std::wstring text, std::wstring caption, UINT buttons, UINT icon)
      : DialogBase(IDD_BOARD_MESSAGE), text_(std::move(text)), caption_(std::move(caption)), buttons_(buttons),
        icon_(icon) {}

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override {
    switch (message) {
      case WM_INITDIALOG:
        SetWindowTextW(Handle(), caption_.c_str());
        SetWindowTextW(Item(IDC_MESSAGE_TEXT), text_.c_str());
        LabelButtons();
        Layout();
        SetFocus(Item(IDOK));
        return FALSE;  // the focus is set
      case WM_COMMAND: {
        const int id = LOWORD(wparam);
        // The IDOK control also serves as Yes or Retry, and IDCANCEL as No or Cancel; LabelButtons
        // only renames them.
        if (id == IDOK || id == IDYES || id == IDRETRY) {
          End(FirstAnswer());
        } else if (id == IDCANCEL || id == IDNO || id == IDC_MESSAGE_CLOSE) {
          End(SecondAnswer());
        } else {
          return FALSE;
        }
        return TRUE;
      }
      case WM_DRAWITEM:
        return DrawDialogCaption(lparam, IDC_MESSAGE_BAND, IDC_MESSAGE_CLOSE, caption_);
    }
    return FALSE;
  }

  // Only these three styles show two buttons; any other style shows OK alone.
  bool TwoButtons() const { return buttons_ == MB_OKCANCEL || buttons_ == MB_YESNO || buttons_ == MB_RETRYCANCEL; }
  int FirstAnswer() const { return buttons_ == MB_YESNO ? IDYES : buttons_ == MB_RETRYCANCEL ? IDRETRY : IDOK; }
  // With one button, closing also answers IDOK; for MB_OKCANCEL it answers IDCANCEL.
  int SecondAnswer() const { return buttons_ == MB_YESNO ? IDNO : TwoButtons() ? IDCANCEL : IDOK; }

  void LabelButtons() {
    if (buttons_ == MB_YESNO) {
      SetWindowTextW(Item(IDOK), L"是");
      SetWindowTextW(Item(IDCANCEL), L"否");
    } else if (buttons_ == MB_RETRYCANCEL) {
      SetWindowTextW(Item(IDOK), L"重试");
    }
  }

  // Any icon value not listed, information included, shows the information icon.
  LPCWSTR IconName() const {
    switch (icon_) {
      case MB_ICONQUESTION:
        return IDI_QUESTION;
      case MB_ICONWARNING:
        return IDI_WARNING;
      case MB_ICONERROR:
        return IDI_ERROR;
      default:
        return IDI_INFORMATION;
    }
  }

  // Sizes the box to its text: the text wraps at kMaxTextWidth pixels.
  void Layout() {
    HWND text = Item(IDC_MESSAGE_TEXT);
    // DT_CALCRECT wraps at this width and returns the text's height in bottom; right shrinks for a
    // short text.
    RECT measured{0, 0, kMaxTextWidth, 0};
    {
      const WindowDc dc(text);
      // The control's own font is selected so the measured size matches the drawn text.
      const ScopedSelect font(dc.Get(), reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)));
      DrawTextW(dc.Get(), text_.c_str(), static_cast<int>(text_.size()), &measured,
                DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    }
    const int iconWidth = icon_ ? kIconSize + 12 : 0;
    // A 200x20 text with an icon: iconWidth is 44, textHeight is 32, and the width is max(280,
    // 32+44+200=276, caption+72), so 280 unless the caption is wider.
    const int textHeight = std::max<int>(measured.bottom, icon_ ? kIconSize : 0);
    // The title keeps room for itself and the close button, never shortened.
    const int width = std::max({kMinWidth, kMargin * 2 + iconWidth + static_cast<int>(measured.right),
                                CaptionWidth() + 2 * 36});
    const int bodyTop = kBand + kMargin;
    // For a textHeight of 32: 30+16+32+16+28+14 = 136 pixels.
    const int height = bodyTop + textHeight + kMargin + kButtonHeight + 14;
    SetWindowPos(Handle(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    MoveWindow(Item(IDC_MESSAGE_BAND), 0, 0, width, kBand, FALSE);
    // The close button sits 28 pixels in from the right edge of the band.
    MoveWindow(Item(IDC_MESSAGE_CLOSE), width - 28, 4, 24, 22, FALSE);
    HWND picture = Item(IDC_MESSAGE_ICON);
    if (icon_) {
      SendMessageW(picture, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IconName())), 0);
      MoveWindow(picture, kMargin, bodyTop, kIconSize, kIconSize, FALSE);
    } else {
      ShowWindow(picture, SW_HIDE);
    }
    // A one-line text sits level with the middle of the icon.
    const int textTop = bodyTop + std::max(0, (textHeight - static_cast<int>(measured.bottom)) / 2);
    // With a 20-pixel text beside a 32-pixel icon, textTop is bodyTop + 6.
    MoveWindow(text, kMargin + iconWidth, textTop, width - 2 * kMargin - iconWidth, measured.bottom, FALSE);

    // The buttons sit 14 pixels above the bottom edge.
    const int buttonsTop = height - 14 - kButtonHeight;
    if (TwoButtons()) {
      // Two buttons flank the centre line, 12 pixels apart.
      MoveWindow(Item(IDOK), width / 2 - kButtonWidth - 6, buttonsTop, kButtonWidth, kButtonHeight, FALSE);
      MoveWindow(Item(IDCANCEL), width / 2 + 6, buttonsTop, kButtonWidth, kButtonHeight, FALSE);
    } else {
      MoveWindow(Item(IDOK), (width - kButtonWidth) / 2, buttonsTop, kButtonWidth, kButtonHeight, FALSE);
      ShowWindow(Item(IDCANCEL), SW_HIDE);
    }
    // Centred only after sizing, so the final width and height are used.
    CentreOverOwner();
  }

  // The caption's width in the band's font (bold, 16 px).
  int CaptionWidth() const {
    // Measured in a font built to match the band's font, so the box is wide enough for the whole
    // title.
    const WindowDc dc(Handle());
    const OwnedFont font(CreateFontW(-16, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                     CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, L"Microsoft YaHei"));
    const ScopedSelect select(dc.Get(), font.Get());
    SIZE size{};
    GetTextExtentPoint32W(dc.Get(), caption_.c_str(), static_cast<int>(caption_.size()), &size);
    return size.cx;
  }

  std::wstring text_;
  std::wstring caption_;
  UINT buttons_;
  UINT icon_;
};

}  // namespace

int BoardMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT buttons, UINT icon) {
  BoardMessageDialog box(text, caption, buttons, icon);
  const INT_PTR result = box.DoModal(owner);
  // A box that could not be made answers as its second button would.
  if (result == -1) return buttons == MB_YESNO ? IDNO : buttons == MB_OK ? IDOK : IDCANCEL;
  // Otherwise, the id passed to End by the dialog.
  return static_cast<int>(result);
}

}  // namespace ygz::ui
