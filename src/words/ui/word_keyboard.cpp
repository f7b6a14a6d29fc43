/*
 * Runs the word keyboard, a pop-up that types digits and menu words into another window's field.
 * ShowFor resolves the field to its edit and subclasses it through Track. EditProc then keeps
 * indexes_ in step with the user's caret, as a GBK byte index, after each key, click, paste or
 * cut. Button clicks reach OnCommand, which calls Type or DeleteBack; these compute the new text
 * with the word_insertion functions. Place writes that text back, stores the new index and moves
 * the caret. TrackWordMenu builds a menu from WordMenus.
 */
#include "words/ui/word_keyboard.h"

#include <commctrl.h>

#include <memory>

#include "controls/ui/win_text.h"
#include "words/word_insertion.h"
#include "words/word_menus.h"
#include "publish_text.h"

namespace ygz::ui {
namespace {

// Pairs a keyboard button id with the digit it types.
constexpr std::pair<int, const char*> kDigits[] = {{1146, "0"}, {1032, "1"}, {1142, "2"}, {1033, "3"},
                                                   {1143, "4"}, {1034, "5"}, {1144, "6"}, {1035, "7"},
                                                   {1145, "8"}, {1036, "9"}};

// Destroys the popup on every return path; DestroyMenu also destroys submenus attached to it.
struct MenuDeleter {
  void operator()(HMENU menu) const { DestroyMenu(menu); }
};
using OwnedMenu = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDeleter>;

// Words that WordIndex does not know are left out. The command is the base plus the index, so
// subtracting the base gives WordAt its index back.
void AppendWord(HMENU menu, int button, const std::string& word) {
  if (const auto index = WordIndex(button, word))
    AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(kWordCommandBase + *index), Widen(word).c_str());
}

// The edit of a combo box with one; the window itself otherwise.
HWND EditOf(HWND target) {
  // "ComboBox" fits the 16-character buffer and is compared case-insensitively. A combo with no
  // edit of its own leaves hwndItem null, and the window itself is used.
  wchar_t kind[16] = {};
  GetClassNameW(target, kind, 16);
  if (_wcsicmp(kind, L"ComboBox") != 0) return target;
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  return GetComboBoxInfo(target, &info) && info.hwndItem ? info.hwndItem : target;
}

}  // namespace

// Uses the first menu whose button matches; with no match the result is 0. TPM_RETURNCMD makes
// TrackPopupMenu return the chosen command instead of posting it, and 0 when dismissed. The menu
// opens at the button's bottom-left corner.
int TrackWordMenu(HWND owner, HWND button, int menuButton) {
  for (const WordMenu& menu : WordMenus()) {
    if (menu.button != menuButton) continue;
    OwnedMenu popup(CreatePopupMenu());
    for (const WordEntry& entry : menu.entries) {
      // An entry with a submenu name becomes a submenu of its words; an empty word becomes a
      // separator.
      if (!entry.submenu.empty()) {
        HMENU sub = CreatePopupMenu();  // destroyed with its parent
        for (const std::string& word : entry.words) AppendWord(sub, menuButton, word);
        AppendMenuW(popup.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(sub), Widen(entry.submenu).c_str());
      } else if (entry.word.empty()) {
        AppendMenuW(popup.get(), MF_SEPARATOR, 0, nullptr);
      } else {
        AppendWord(popup.get(), menuButton, entry.word);
      }
    }
    RECT at{};
    GetWindowRect(button, &at);
    return static_cast<int>(TrackPopupMenu(popup.get(), TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, at.left,
                                           at.bottom, 0, owner, nullptr));
  }
  return 0;
}

WordKeyboard::WordKeyboard() : DialogBase(IDD_WORD_KEYBOARD, DialogStyle{true, false}) {}

WordKeyboard::~WordKeyboard() {
  // Removes this keyboard's subclass from every field still tracked, so EditProc never runs with a
  // destroyed keyboard.
  for (const auto& [edit, index] : indexes_) RemoveWindowSubclass(edit, &EditProc, reinterpret_cast<UINT_PTR>(this));
  DestroyWindowNow();
}

void WordKeyboard::ShowFor(HWND owner, HWND target, POINT at) {
  // Created on first use; if creation fails, nothing is shown.
  if (!Handle() && !Create(owner)) return;
  edit_ = EditOf(target);
  // Track acts only on a field's first visit; later visits keep its stored index.
  Track(edit_);
  // Shown without activation, so focus stays in the owner's field.
  SetWindowPos(Handle(), HWND_TOP, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  ShowWindow(Handle(), SW_SHOWNOACTIVATE);
}

void WordKeyboard::Track(HWND edit) {
  if (indexes_.contains(edit)) return;
  // Starts at the caret the field has now.
  DWORD end = 0;
  // The selection end is a character position. GbkIndexOf turns it into GBK bytes: in "A运" with
  // the caret at 2, the index is 1 + 2 = 3.
  SendMessageW(edit, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&end));
  indexes_[edit] = GbkIndexOf(GetWindowTextUtf8(edit), end);
  // Each keyboard its own subclass (its address the id): two keyboards may serve one field.
  SetWindowSubclass(edit, &EditProc, reinterpret_cast<UINT_PTR>(this), reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK WordKeyboard::EditProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id,
                                        DWORD_PTR self) {
  auto* keyboard = reinterpret_cast<WordKeyboard*>(self);
  // When the field is destroyed its subclass and index are dropped. edit_ is cleared, so Type and
  // DeleteBack do nothing until the next ShowFor.
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(edit, &EditProc, id);
    keyboard->indexes_.erase(edit);
    if (keyboard->edit_ == edit) keyboard->edit_ = nullptr;
    return DefSubclassProc(edit, message, wparam, lparam);
  }
  // The default procedure runs first, so the caret has already moved when it is read below.
  const LRESULT result = DefSubclassProc(edit, message, wparam, lparam);
  // Where the user typed or clicked, the next word goes.
  if (message == WM_KEYUP || message == WM_LBUTTONUP || message == WM_CHAR || message == WM_PASTE ||
      message == WM_CUT) {
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&end));
    keyboard->indexes_[edit] = GbkIndexOf(GetWindowTextUtf8(edit), end);
  }
  return result;
}

std::size_t WordKeyboard::InsertIndex(HWND target) const {
  const auto it = indexes_.find(EditOf(target));
  // A field never tracked reports 0.
  return it == indexes_.end() ? 0 : it->second;
}

void WordKeyboard::Place(const std::string& text, std::size_t index) {
  indexes_[edit_] = index;
  SetWindowTextUtf8(edit_, text);
  // A combo box selects its whole text when it takes the focus: place the caret after.
  SetFocus(edit_);
  // The GBK index is turned back into a character position for EM_SETSEL: "A运" with index 3 gives
  // 2.
  const auto at = static_cast<WPARAM>(CharactersBefore(text, index));
  SendMessageW(edit_, EM_SETSEL, at, static_cast<LPARAM>(at));
}

void WordKeyboard::Type(std::string_view word) {
  if (!edit_) return;
  const std::string text = GetWindowTextUtf8(edit_);
  // Empty text always inserts at 0, whatever index is stored; a missing entry is created as 0.
  const CaretText typed = InsertWord(text, text.empty() ? 0 : indexes_[edit_], word);
  Place(typed.text, typed.index);
}

void WordKeyboard::DeleteBack() {
  if (!edit_) return;
  const std::string text = GetWindowTextUtf8(edit_);
  // The namespace-level DeleteBack computes the result; at index 0 the text comes back unchanged.
  const CaretText left = ygz::DeleteBack(text, text.empty() ? 0 : indexes_[edit_]);
  Place(left.text, left.index);
}

INT_PTR WordKeyboard::OnMessage(UINT message, WPARAM wparam, LPARAM) {
  // Only button clicks are handled; other notifications fall to the default.
  if (message == WM_COMMAND && HIWORD(wparam) == BN_CLICKED) {
    OnCommand(LOWORD(wparam));
    return TRUE;
  }
  return FALSE;
}

void WordKeyboard::OnCommand(int id) {
  if (id == IDOK || id == IDCANCEL) {
    // Hidden rather than destroyed, so the next ShowFor reuses the window and the stored indexes.
    ShowWindow(Handle(), SW_HIDE);
    return;
  }
  if (id == 1226) return DeleteBack();
  for (const auto& [key, digit] : kDigits) {
    if (key == id) return Type(digit);
  }
  for (const WordMenu& menu : WordMenus()) {
    // A menu button is served only where OnWordKeyboard allows that menu. A dismissed menu (0)
    // types nothing.
    if (menu.button != id || !OnWordKeyboard(menu)) continue;
    if (const int chosen = TrackWordMenu(Handle(), Item(id), id)) {
      if (const auto word = WordAt(chosen - kWordCommandBase)) Type(*word);
    }
    return;
  }
}

}  // namespace ygz::ui
