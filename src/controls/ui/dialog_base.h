#pragma once

#include <windows.h>

#include "controls/ui/background_tasks.h"

namespace ygz::ui {

// How a dialog looks and where it opens.
struct DialogStyle {
  bool skinned = true;  // the shared skin: background, rounded corners, moved by the background
  bool centred = true;  // over its owner (or the work area) when it opens
  bool popup = false;   // square with a painted frame, kept whole on the work area
};

// The one base of every dialog window of the program: the dialog procedure
// and its object, modal and modeless creation, the result, centring, the
// skin, the keyboard of the program's message loops, and the requests the
// dialog runs off its thread (Tasks()).
//
// A subclass handles messages in OnMessage (FALSE: not handled) and ends
// itself with End(result). Modal dialogs run the program's own loop
// (message_loop.h), so their keyboard and that of every other open dialog
// keeps working, and the owner is disabled meanwhile.
class DialogBase {
 public:
  virtual ~DialogBase();
  DialogBase(const DialogBase&) = delete;
  DialogBase& operator=(const DialogBase&) = delete;

  // Shows the dialog and runs until End; returns its result (-1 when the
  // window could not be made).
  INT_PTR DoModal(HWND owner);
  // Makes the window without a loop of its own (modeless; tests drive
  // dialogs this way). End destroys it.
  HWND Create(HWND owner);

  HWND Handle() const { return hwnd_; }
  INT_PTR Result() const { return result_; }
  bool Ended() const { return ended_; }
  // Ends a modal loop with this result, or destroys a modeless window.
  void End(INT_PTR result);

  // The keyboard rules of this dialog, asked for every message of the thread
  // that goes to one of its windows before the dialog keyboard; true when the
  // message was used up.
  virtual bool PreTranslateMessage(MSG& msg);

  // The dialog object of a window made by this base, or null.
  static DialogBase* FromHandle(HWND window);
  // Modal dialogs of this program open now (their loops nest on the
  // user-interface thread): what pops up by itself waits while there are.
  static int OpenModals();

 protected:
  explicit DialogBase(int templateId, DialogStyle style = {});

  // WM_INITDIALOG arrives here after the base has set up the window.
  virtual INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) = 0;

  // The dialog procedure's answer for messages that return their value in
  // DWLP_MSGRESULT (WM_NCHITTEST, WM_SETCURSOR, notifications).
  INT_PTR Reply(LRESULT value) const;
  void CentreOverOwner() const;
  BackgroundTasks& Tasks() { return tasks_; }
  HWND Item(int id) const { return GetDlgItem(hwnd_, id); }
  // Destroys the window now without its last messages reaching the object:
  // a subclass's destructor, before the members the window uses go.
  void DestroyWindowNow();

 private:
  static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
  INT_PTR Dispatch(UINT message, WPARAM wparam, LPARAM lparam);
  HWND Make(HWND owner);
  void Detach();

  int templateId_;
  DialogStyle style_;
  HWND hwnd_ = nullptr;
  HWND owner_ = nullptr;
  bool modal_ = false;
  bool ended_ = false;
  INT_PTR result_ = IDCANCEL;
  BackgroundTasks tasks_;
};

}  // namespace ygz::ui
