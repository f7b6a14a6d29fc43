/*
 * Subclasses an edit control so that typed, IME-produced or pasted text outside ASCII is refused
 * with a beep. A paste is refused whole if the clipboard text holds any such character. The
 * subclass removes itself when the control is destroyed.
 */
#include "controls/ui/ascii_edit.h"

#include <commctrl.h>
#include <imm.h>

#include <string>

namespace ygz::ui {

namespace {

bool ClipboardIsAscii(HWND edit) {
  // A clipboard that cannot be opened counts as non-ASCII, so the paste is refused.
  if (!OpenClipboard(edit)) return false;
  bool ascii = true;
  // With no Unicode text on the clipboard, the paste goes through to the edit control.
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
      for (const wchar_t* p = text; *p; ++p) {
        if (*p >= 0x80) {
          ascii = false;
          break;
        }
      }
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return ascii;
}

LRESULT CALLBACK AsciiEditProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR) {
  switch (message) {
    case WM_CHAR:
    case WM_IME_CHAR:
      if (wparam >= 0x80) {
        MessageBeep(MB_OK);
        return 0;
      }
      break;
    case WM_PASTE:
      if (!ClipboardIsAscii(edit)) {
        MessageBeep(MB_OK);
        return 0;
      }
      break;
    case WM_NCDESTROY:
      // The id 1 here must match the one given to SetWindowSubclass.
      RemoveWindowSubclass(edit, AsciiEditProc, 1);
      break;
  }
  return DefSubclassProc(edit, message, wparam, lparam);
}

}  // namespace

void RestrictEditToAscii(HWND edit) {
  SetWindowSubclass(edit, AsciiEditProc, 1, 0);
  // No input method on this box: it could only produce refused characters.
  ImmAssociateContext(edit, nullptr);
}

}  // namespace ygz::ui
