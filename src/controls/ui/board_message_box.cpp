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
      : DialogBase(IDD_BOARD_MESSAGE), text_(std::move(text)), caption_(std::move(caption)),
        cancel_(buttons == MB_OKCANCEL), icon_(icon) {}

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override {
    switch (message) {
      case WM_INITDIALOG:
        SetWindowTextW(Handle(), caption_.c_str());
        SetWindowTextW(Item(IDC_MESSAGE_TEXT), text_.c_str());
        Layout();
        SetFocus(Item(IDOK));
        return FALSE;  // the focus is set
      case WM_COMMAND:
        if (LOWORD(wparam) == IDOK) {
          End(IDOK);
        } else if (LOWORD(wparam) == IDCANCEL || LOWORD(wparam) == IDC_MESSAGE_CLOSE) {
          End(cancel_ ? IDCANCEL : IDOK);
        } else {
          return FALSE;
        }
        return TRUE;
      case WM_DRAWITEM:
        return DrawDialogCaption(lparam, IDC_MESSAGE_BAND, IDC_MESSAGE_CLOSE, caption_);
    }
    return FALSE;
  }

  // Sizes the box to its text: the text wraps at kMaxTextWidth pixels.
  void Layout() {
    HWND text = Item(IDC_MESSAGE_TEXT);
    RECT measured{0, 0, kMaxTextWidth, 0};
    {
      const WindowDc dc(text);
      const ScopedSelect font(dc.Get(), reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)));
      DrawTextW(dc.Get(), text_.c_str(), static_cast<int>(text_.size()), &measured,
                DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    }
    const int iconWidth = icon_ ? kIconSize + 12 : 0;
    const int textHeight = std::max<int>(measured.bottom, icon_ ? kIconSize : 0);
    const int width = std::max(kMinWidth, kMargin * 2 + iconWidth + static_cast<int>(measured.right));
    const int bodyTop = kBand + kMargin;
    const int height = bodyTop + textHeight + kMargin + kButtonHeight + 14;
    SetWindowPos(Handle(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    MoveWindow(Item(IDC_MESSAGE_BAND), 0, 0, width, kBand, FALSE);
    MoveWindow(Item(IDC_MESSAGE_CLOSE), width - 28, 4, 24, 22, FALSE);
    HWND picture = Item(IDC_MESSAGE_ICON);
    if (icon_) {
      const LPCWSTR name = icon_ == MB_ICONQUESTION ? IDI_QUESTION : IDI_INFORMATION;
      SendMessageW(picture, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, name)), 0);
      MoveWindow(picture, kMargin, bodyTop, kIconSize, kIconSize, FALSE);
    } else {
      ShowWindow(picture, SW_HIDE);
    }
    // A one-line text sits level with the middle of the icon.
    const int textTop = bodyTop + std::max(0, (textHeight - static_cast<int>(measured.bottom)) / 2);
    MoveWindow(text, kMargin + iconWidth, textTop, width - 2 * kMargin - iconWidth, measured.bottom, FALSE);

    const int buttonsTop = height - 14 - kButtonHeight;
    if (cancel_) {
      MoveWindow(Item(IDOK), width / 2 - kButtonWidth - 6, buttonsTop, kButtonWidth, kButtonHeight, FALSE);
      MoveWindow(Item(IDCANCEL), width / 2 + 6, buttonsTop, kButtonWidth, kButtonHeight, FALSE);
    } else {
      MoveWindow(Item(IDOK), (width - kButtonWidth) / 2, buttonsTop, kButtonWidth, kButtonHeight, FALSE);
      ShowWindow(Item(IDCANCEL), SW_HIDE);
    }
    CentreOverOwner();
  }

  std::wstring text_;
  std::wstring caption_;
  bool cancel_;
  UINT icon_;
};

}  // namespace

int BoardMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT buttons, UINT icon) {
  BoardMessageDialog box(text, caption, buttons, icon);
  const INT_PTR result = box.DoModal(owner);
  return result == IDOK ? IDOK : IDCANCEL;
}

}  // namespace ygz::ui
