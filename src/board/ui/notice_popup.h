#pragma once

#include <functional>
#include <string>

#include <windows.h>

#include "controls/ui/dialog_base.h"
#include "controls/ui/win_handles.h"

namespace ygz::ui {

// A pushed notice (template 1426): its kind as "提示:", "通知:" or "警告:",
// its text, and "详情" for a web link. It appears at the right edge of the
// screen on the task bar, rises above it after half a second and closes
// itself after five; "x" closes it at once. Only http and https links are
// offered and opened.
class NoticePopup final : public DialogBase {
 public:
  // Opens a link (the shell's browser by default; tests record instead).
  using LinkOpener = std::function<void(const std::string& url)>;

  // kind: 0 hint, 1 notice, 2 warning; texts UTF-8.
  NoticePopup(int kind, std::string text, std::string link, LinkOpener opener = {});
  ~NoticePopup() override;

  // Called when the window has gone (by its timer, "x" or its owner).
  void SetOnClosed(std::function<void()> closed) { closed_ = std::move(closed); }

  bool LinkOffered() const { return linkOffered_; }
  // What a click on "详情" does.
  void OpenLink();

  static const wchar_t* KindCaption(int kind);

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnInit();
  void Place(bool risen);
  void SetHover(bool hover);

  int kind_;
  std::string text_;
  std::string link_;
  LinkOpener opener_;
  std::function<void()> closed_;
  bool linkOffered_ = false;
  bool hover_ = false;
  OwnedFont linkFont_;
  OwnedFont hoverFont_;
};

}  // namespace ygz::ui
