#pragma once

#include <string>

#include "controls/ui/dialog_base.h"
#include "controls/ui/png_image.h"
#include "controls/ui/win_handles.h"
#include "tools/id_card_check.h"
#include "tools/ui/tool_context.h"

namespace ygz::ui {

// The identity-card check (template 554): two painted tabs, the name and
// number check with the holder's photo and the number-only check, and the
// account balance the checks are paid from. Every request runs off the
// window's thread; the photo is fetched into memory, decoded once and
// cleared at every check, so no earlier holder's photo stays beside new data.
class IdCardCheckDialog final : public DialogBase {
 public:
  explicit IdCardCheckDialog(ToolContext context);
  ~IdCardCheckDialog() override;

  // The actions of the tabs and buttons, for the keyboard and tests.
  void SelectTab(IdCheckKind kind);
  void RunCheck();
  IdCheckKind Mode() const { return mode_; }
  bool PhotoShown() const { return photo_.Loaded(); }
  int PendingRequests() { return Tasks().Pending(); }
  // The tab under a client point, or none.
  static bool TabAt(POINT point, IdCheckKind& kind);

 private:
  struct CheckOutcome;

  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnInitDialog();
  void CreateFields();
  void RefreshBalance();
  void ShowCheck(IdCheckKind kind, CheckOutcome& outcome);
  void SetBusy(bool busy);
  void Paint();
  void Message(const std::wstring& text);

  ToolContext context_;
  IdCheckKind mode_ = IdCheckKind::kNameAndNumber;
  bool checking_ = false;
  PngImage photo_;
  OwnedFont labelFont_;
  OwnedFont tabFont_;
};

}  // namespace ygz::ui
