#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/client_app.h"
#include "controls/ui/dialog_base.h"
#include "words/ui/word_keyboard.h"
#include "controls/ui/win_handles.h"
#include "publish/free_text_composer.h"
#include "publish/history_pick.h"
#include "publish/publish_flow.h"
#include "publish/ui/contact_resend_section.h"
#include "publish/ui/publish_windows.h"

namespace ygz::ui {

// What the window hands to the next one when the user switches templates.
struct FreeTextCarry {
  ListingKind kind = ListingKind::Cargo;
  std::string text;
  std::int64_t draftRowId = 0;
};

// "发布二" (templates 150 and 1436): a cargo or vehicle listing typed or
// pasted as free text, without route, with the contact and phone ticks and
// automatic re-publishing, published through the shared publishing steps.
// Stays open after a publication with an empty text. Ends with IDCANCEL
// (Picked() then holds a history row the user took, for the window that
// wrote it), or with kSwitchTemplate (Carry() holds the kind and the text).
class FreeTextPublishWindow : public DialogBase {
 public:
  static constexpr INT_PTR kSwitchTemplate = 4;
  using SoundPlayer = std::function<void(std::string_view soundName)>;

  // pick: a history row to fill the window from (null: an empty window).
  FreeTextPublishWindow(ClientApp& app, std::string mainDbPath, const PublishWindows& windows,
                        const HistoryPick* pick = nullptr, std::optional<FreeTextCarry> carry = {});
  ~FreeTextPublishWindow() override;

  void SetSoundPlayer(SoundPlayer player) { playSound_ = std::move(player); }
  void SelectTab(ListingKind kind);

  const FreeTextForm& Form() const { return form_; }
  std::string Text() const;
  bool Publishing() const { return publishing_; }
  const FreeTextCarry& Carry() const { return carry_; }
  const std::optional<HistoryPick>& Picked() const { return picked_; }
  // "词语键盘": the word keyboard under the text, typing into it.
  void ShowWordKeyboard();
  WordKeyboard* Keyboard() const { return keyboard_.get(); }
  bool PreTranslateMessage(MSG& msg) override;

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnInit();
  void OnCommand(int id, int code);
  void TakePick(const HistoryPick& pick);
  void ApplyRemembered();
  void OnTextChanged();
  void Compose();
  void Publish();
  // After an accepted publication: ready for the next listing.
  void OnAccepted();
  void SetBusy(bool busy, const wchar_t* status);
  void ShowMessage(const std::string& text);

  ClientApp& app_;
  std::string mainDbPath_;
  const PublishWindows& windows_;
  ContactResendSection choices_;
  std::optional<HistoryPick> incomingPick_;
  std::optional<FreeTextCarry> incomingCarry_;
  FreeTextForm form_;
  ContactChoice captions_;
  std::string soundName_;
  SoundPlayer playSound_;
  bool publishing_ = false;
  FreeTextCarry carry_;
  std::optional<HistoryPick> picked_;
  std::unique_ptr<WordKeyboard> keyboard_;
  OwnedFont tabFont_;
};

// Runs the window modally over owner (filled from pick when given),
// reopening it in the other template as often as the user switches; a
// history row taken in it opens the window that wrote the row.
void RunFreeTextPublishWindow(HWND owner, ClientApp& app, const std::string& mainDbPath,
                              const PublishWindows& windows, const HistoryPick* pick);

}  // namespace ygz::ui
