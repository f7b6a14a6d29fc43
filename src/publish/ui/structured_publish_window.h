#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/client_app.h"
#include "cities/place_choice.h"
#include "controls/ui/dialog_base.h"
#include "controls/ui/win_handles.h"
#include "publish/picker_values.h"
#include "publish/publish_flow.h"
#include "publish/structured_composer.h"
#include "publish/ui/contact_resend_section.h"
#include "publish/ui/publish_windows.h"

namespace ygz::ui {

// Shared by the publishing windows: the big-font templates are in use. Not stored.
bool& BigFontFlag();

// What the window hands to the next one when the user switches templates.
struct StructuredCarry {
  StructuredForm form;
  std::vector<PlaceChoice> destinationSelection;
};

// "发布一" (templates 139 and 1431): a cargo or vehicle listing built from
// picked pieces, the contact and phone ticks, automatic re-publishing, and
// publishing through the shared publishing steps. Stays open after a
// publication, reset for the next listing. Ends with IDCANCEL, or with
// kSwitchTemplate when the user asked for the other font (Carry() then holds
// the form).
class StructuredPublishWindow : public DialogBase {
 public:
  static constexpr INT_PTR kSwitchTemplate = 4;
  using SoundPlayer = std::function<void(std::string_view soundName)>;

  // windows: the shared history chooser and re-publishing manager (none:
  // those buttons say they are not available); prefill: a history row the
  // form opens with.
  StructuredPublishWindow(ClientApp& app, std::string mainDbPath, std::optional<StructuredCarry> carry = {},
                          const PublishWindows* windows = nullptr, std::optional<HistoryPick> prefill = {});
  ~StructuredPublishWindow() override;

  // The sound after a publication (the program's wave resources by default).
  void SetSoundPlayer(SoundPlayer player) { playSound_ = std::move(player); }

  // A picker's result into its field (an empty result resets the field).
  void ApplyValuePick(int fieldId, const std::string& result);
  // The city picker's places for the start or the destination; nothing when
  // the picker was left without OK.
  void ApplyPlacePick(int fieldId, const std::optional<PlacePick>& pick);
  void SelectTab(ListingKind kind);

  const StructuredForm& Form() const { return form_; }
  std::string PreviewText() const;
  bool Publishing() const { return publishing_; }
  const StructuredCarry& Carry() const { return carry_; }
  // The history row the user took ("历史记录"); the window then ended as if
  // cancelled, and its runner opens the row's window.
  const std::optional<HistoryPick>& Taken() const { return taken_; }
  bool PreTranslateMessage(MSG& msg) override;

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnInit();
  void OnCommand(int id, int code);
  void MoveRows(ListingKind kind);
  void ChooseField(int fieldId);
  void ShowField(int id, const FormField& field);
  void ResetFields();
  void SetDestination(FormField field, std::string codes);
  void Compose();
  void ReadChoices();
  void ApplyRemembered();
  void ApplyPrefill(const HistoryPick& pick);
  // The user's draft that waits for them, as the form to send.
  void RestoreDraft();
  void ChooseHistory();
  void Publish();
  // After an accepted publication: ready for the next listing.
  void OnAccepted();
  void CalculateMileage();
  void SetBusy(bool busy, const wchar_t* status);
  FormField* FieldOf(int id);
  int FieldAt(HWND window) const;
  void ShowMessage(const std::string& text);

  ClientApp& app_;
  std::string mainDbPath_;
  StructuredForm form_;
  std::vector<PlaceChoice> destinationSelection_;
  bool freshDestination_ = true;
  std::string soundName_;
  SoundPlayer playSound_;
  bool publishing_ = false;
  bool rowsSwapped_ = false;
  int vehicleRowTop_ = 0;
  int goodsRowTop_ = 0;
  StructuredCarry carry_;
  std::optional<StructuredCarry> incoming_;
  OwnedFont tabFont_;
  const PublishWindows* windows_;
  ContactResendSection choices_;
  std::optional<HistoryPick> prefill_;
  std::optional<HistoryPick> taken_;
};

// Runs the window modally over owner, reopening it in the other template as
// often as the user switches; a history row taken opens its window through
// windows.
void RunStructuredPublishWindow(HWND owner, ClientApp& app, const std::string& mainDbPath,
                                const PublishWindows* windows = nullptr, const HistoryPick* prefill = nullptr);

}  // namespace ygz::ui
