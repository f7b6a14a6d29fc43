#pragma once

#include <windows.h>

#include "controls/ui/dialog_base.h"

namespace ygz::ui {

// The modeless notice shown while the service cannot be reached (template
// 443): "网络异常，请保持网络畅通后继续操作。" and one button that only hides it.
// Created hidden with the main window (Create(owner)); opens centred over it
// the first time and keeps its position afterwards.
class NetErrorNotice final : public DialogBase {
 public:
  NetErrorNotice();

  // Shows it at 300 x 120 pixels.
  void Show();
  void Hide();
  bool Visible() const;

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

  bool placed_ = false;
};

}  // namespace ygz::ui
