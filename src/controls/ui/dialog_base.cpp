/*
 * Implements DialogBase. Make creates the dialog from its template with the object as the
 * WM_INITDIALOG parameter, and Procedure binds the window and the object there. Dispatch then
 * offers each message first to the background tasks, then to the subclass's OnMessage, and last to
 * the popup-frame or skin handlers. DoModal wraps Make in a nested run of the program's message
 * loop with the owner disabled. End records the result and either wakes that loop or destroys a
 * modeless window; openModals counts the nested modal loops.
 */
#include "controls/ui/dialog_base.h"

#include "controls/ui/dialog_skin.h"
#include "controls/ui/message_loop.h"
#include "controls/ui/popup_frame.h"

namespace ygz::ui {

namespace {

// The window property that leads from a dialog window to its object.
constexpr wchar_t kObjectProperty[] = L"ygz.DialogBase";

// Modal loops running now (only the user-interface thread runs them).
int openModals = 0;

}  // namespace

DialogBase::DialogBase(int templateId, DialogStyle style) : templateId_(templateId), style_(style) {}

DialogBase::~DialogBase() { DestroyWindowNow(); }

void DialogBase::DestroyWindowNow() {
  tasks_.Cancel();
  HWND window = hwnd_;
  Detach();
  if (window) DestroyWindow(window);
}

DialogBase* DialogBase::FromHandle(HWND window) {
  return window ? static_cast<DialogBase*>(GetPropW(window, kObjectProperty)) : nullptr;
}

HWND DialogBase::Make(HWND owner) {
  // The outcome is reset, so a dialog object that is opened again counts as cancelled until End is
  // called.
  owner_ = owner;
  ended_ = false;
  result_ = IDCANCEL;
  RegisterPopupClass();  // before a template names its class
  CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId_), owner, &DialogBase::Procedure,
                     reinterpret_cast<LPARAM>(this));
  return hwnd_;
}

HWND DialogBase::Create(HWND owner) {
  modal_ = false;
  return Make(owner);
}

INT_PTR DialogBase::DoModal(HWND owner) {
  modal_ = true;
  if (!Make(owner)) return -1;
  // Only an owner that this call disabled is enabled again, so an owner already disabled (for
  // example by an outer modal dialog) stays disabled.
  const bool disableOwner = owner && IsWindowEnabled(owner);
  if (disableOwner) EnableWindow(owner, FALSE);
  // End may already have run during WM_INITDIALOG; in that case the dialog is never shown and the
  // loop is skipped.
  if (!ended_) {
    ++openModals;
    ShowWindow(hwnd_, SW_SHOW);
    // The loop also stops when the window is destroyed from elsewhere, because Detach clears hwnd_
    // at WM_NCDESTROY.
    RunMessageLoop([this] { return ended_ || !hwnd_; });
    --openModals;
  }
  // The owner comes back before the dialog goes, so it is the one activated.
  if (disableOwner) EnableWindow(owner, TRUE);
  // A modal window is destroyed only here, after its loop; End just records the result and posts
  // WM_NULL.
  if (hwnd_) {
    ShowWindow(hwnd_, SW_HIDE);
    DestroyWindow(hwnd_);
  }
  modal_ = false;
  return result_;
}

void DialogBase::End(INT_PTR result) {
  result_ = result;
  ended_ = true;
  if (modal_) {
    PostMessageW(hwnd_, WM_NULL, 0, 0);  // wakes the modal loop
  } else if (hwnd_) {
    DestroyWindow(hwnd_);
  }
}

bool DialogBase::PreTranslateMessage(MSG&) { return false; }

int DialogBase::OpenModals() { return openModals; }

INT_PTR DialogBase::Reply(LRESULT value) const {
  // The dialog procedure's own return value only says "handled"; the value the message really
  // returns is read from DWLP_MSGRESULT, so TRUE has to go with it.
  SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, value);
  return TRUE;
}

void DialogBase::CentreOverOwner() const {
  RECT area{};
  // A hidden or minimised owner gives no useful rectangle, so the work area is used instead.
  if (owner_ && IsWindowVisible(owner_) && !IsIconic(owner_)) {
    GetWindowRect(owner_, &area);
  } else {
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  }
  RECT self{};
  GetWindowRect(hwnd_, &self);
  const int width = self.right - self.left;
  const int height = self.bottom - self.top;
  // For example, an owner spanning 100 to 900 and a dialog 400 wide give left = 100 + (800 - 400)
  // / 2 = 300.
  SetWindowPos(hwnd_, nullptr, area.left + (area.right - area.left - width) / 2,
               area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DialogBase::Detach() {
  if (!hwnd_) return;
  RemovePropW(hwnd_, kObjectProperty);
  SetWindowLongPtrW(hwnd_, DWLP_USER, 0);
  tasks_.Attach(nullptr);
  hwnd_ = nullptr;
}

INT_PTR CALLBACK DialogBase::Procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  // WM_INITDIALOG is the first message that carries the object; messages before it find DWLP_USER
  // zero and get FALSE, which means default dialog handling.
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<DialogBase*>(lparam);
    SetWindowLongPtrW(dialog, DWLP_USER, lparam);
    SetPropW(dialog, kObjectProperty, self);
    self->hwnd_ = dialog;
    self->tasks_.Attach(dialog);
  }
  auto* self = reinterpret_cast<DialogBase*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (!self) return FALSE;
  return self->Dispatch(message, wparam, lparam);
}

INT_PTR DialogBase::Dispatch(UINT message, WPARAM wparam, LPARAM lparam) {
  // Messages that the background tasks claim are used up here, before the subclass sees them.
  if (tasks_.OnMessage(message)) return TRUE;
  if (message == WM_INITDIALOG) {
    // Popup dialogs keep square corners. Skinned ones get their rounded region before they are
    // centred.
    if (style_.skinned && !style_.popup) ApplyRoundedRegion(hwnd_);
    if (style_.centred) CentreOverOwner();
  }
  // OnMessage still receives WM_NCDESTROY; after that, pending tasks are cancelled and the object
  // is unbound, so no later message reaches it.
  if (message == WM_NCDESTROY) {
    const INT_PTR handled = OnMessage(message, wparam, lparam);
    tasks_.Cancel();
    Detach();
    return handled;
  }
  const INT_PTR handled = OnMessage(message, wparam, lparam);
  // A nonzero answer from OnMessage ends the handling, so the popup frame and the skin only see
  // what the subclass left.
  if (handled) return handled;
  INT_PTR result = FALSE;
  if (style_.popup && HandlePopupFrame(hwnd_, message, lparam, result)) return result;
  if (!style_.skinned) return handled;
  return HandleSkinMessage(hwnd_, message, wparam, lparam, result) ? result : FALSE;
}

}  // namespace ygz::ui
