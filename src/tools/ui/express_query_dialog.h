#pragma once

#include <functional>
#include <string>

#include "controls/ui/dialog_base.h"
#include "controls/ui/png_image.h"
#include "tools/ui/tool_context.h"

namespace ygz::ui {

// Express tracking, step two (template 1571): the waybill number, for some
// couriers the code of the verification picture, and the parcel's trace.
// Every failure ends the window with Retry() set, so that the courier choice
// starts a fresh attempt with a new picture; after a trace the window takes
// the next waybill itself.
class ExpressQueryDialog final : public DialogBase {
 public:
  // cookie: the value tying the trace to the picture, "zzh" for a courier
  // without verification, or empty when the picture fetch captured none.
  // onGone runs when the window has gone, however it ended.
  ExpressQueryDialog(ToolContext context, std::string cookie, std::string queryPrefix, std::string picture,
                     std::function<void()> onGone = {});
  ~ExpressQueryDialog() override;

  void Query();
  bool Retry() const { return retry_; }
  bool CodeShown() const { return codeShown_; }
  int PendingRequests() { return Tasks().Pending(); }

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnInitDialog();
  void Fail(const std::string& message);
  void RefreshCode();

  ToolContext context_;
  std::string cookie_;
  std::string prefix_;
  std::string pictureBytes_;
  std::function<void()> onGone_;
  PngImage picture_;
  bool codeShown_ = false;
  bool retry_ = false;
};

}  // namespace ygz::ui
