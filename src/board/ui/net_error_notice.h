#pragma once

#include <functional>

#include <windows.h>

#include "controls/ui/dialog_base.h"

namespace ygz::ui {

// The modeless notice shown while the service cannot be reached (template
// 443): "网络异常，请保持网络畅通后继续操作。" and the button "已确认网络正常，
// 重新连接", which hides it and asks for a reconnection at once.
// Created hidden with the main window (Create(owner)); opens centred over it
// the first time and keeps its position afterwards.
class NetErrorNotice final : public DialogBase {
 public:
  NetErrorNotice();

  // What the reconnect button asks for (the main window's reconnection).
  void SetReconnect(std::function<void()> reconnect) { reconnect_ = std::move(reconnect); }

  // Shows it at 300 x 120 pixels.
  void Show();
  void Hide();
  bool Visible() const;

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

  bool placed_ = false;
  std::function<void()> reconnect_;
};

}  // namespace ygz::ui
