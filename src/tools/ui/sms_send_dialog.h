#pragma once

#include <string>

#include <windows.h>

#include "controls/ui/dialog_base.h"

namespace ygz {
class ClientApp;
}

namespace ygz::ui {

// "短信群发" (template 564): one message to one or more mobile numbers
// through the service ("20"). The numbers are checked before anything is
// sent; the log box keeps what went out while the window is open, and the
// numbers the message did not reach are named. Sending runs off the
// window's thread.
class SmsSendDialog final : public DialogBase {
 public:
  // recipient: put into the recipient box on opening (the listing detail's
  // publisher), empty from the tool bar.
  SmsSendDialog(ClientApp& app, std::string recipient = {});
  ~SmsSendDialog() override;
  void Send();
  bool Sending() const { return sending_; }

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void Info(const std::wstring& text);

  ClientApp& app_;
  std::string recipient_;
  bool sending_ = false;
};

}  // namespace ygz::ui
