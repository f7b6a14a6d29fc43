#pragma once

#include <string>

#include <windows.h>

#include "controls/ui/dialog_base.h"

namespace ygz {
class ClientApp;
}

namespace ygz::ui {

// "举报" (template 132): the listing's text, four reasons (the last, "其他",
// with a text of the user's own) and "提交举报", which sends "8" off the
// window's thread, tells the outcome and closes.
class ReportDialog final : public DialogBase {
 public:
  ReportDialog(ClientApp& app, std::string listingId, std::string content);
  ~ReportDialog() override;
  void Submit();
  bool Sending() const { return sending_; }

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  int ReasonIndex() const;
  void ShowOtherText(bool shown);

  ClientApp& app_;
  std::string listingId_;
  std::string content_;
  bool sending_ = false;
};

}  // namespace ygz::ui
