#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/client_app.h"
#include "cities/place_choice.h"
#include "controls/ui/dialog_base.h"
#include "words/ui/word_keyboard.h"
#include "publish/history_pick.h"
#include "publish/keyboard_composer.h"
#include "publish/publish_flow.h"
#include "publish/ui/contact_resend_section.h"
#include "publish/ui/publish_windows.h"

namespace ygz::ui {

// "发布三" (template 445): start and destination from the city pickers put a
// route prefix ("郑州->上海 ") in front of a text written by typing, with the
// keys and with the word menus; the contact and phone ticks, automatic
// re-publishing, and publishing through the shared publishing steps. After
// a publication it stays open with the text minus the destination, ready for
// the next one. Ends with IDCANCEL (Picked() then holds a history row taken).
class KeyboardPublishWindow : public DialogBase {
 public:
  // Menu commands: this base plus the word's number (WordIndex).
  static constexpr int kWordCommandBase = ui::kWordCommandBase;
  using SoundPlayer = std::function<void(std::string_view soundName)>;

  KeyboardPublishWindow(ClientApp& app, std::string mainDbPath, const PublishWindows& windows,
                        const HistoryPick* pick = nullptr);
  ~KeyboardPublishWindow() override;

  void SetSoundPlayer(SoundPlayer player) { playSound_ = std::move(player); }
  // The city picker's places for the start or the destination; nothing when
  // the picker was left without OK.
  void ApplyPlacePick(int fieldId, const std::optional<PlacePick>& pick);
  // A key's or menu word's text at the caret of the text, replacing the selection.
  void InsertText(std::string_view text);

  const KeyboardForm& Form() const { return form_; }
  std::string Text() const;
  bool Publishing() const { return publishing_; }
  const std::optional<HistoryPick>& Picked() const { return picked_; }
  // "词语键盘": the word keyboard under the text, typing into it.
  void ShowWordKeyboard();
  WordKeyboard* Keyboard() const { return keyboard_.get(); }
  bool PreTranslateMessage(MSG& msg) override;

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnInit();
  void OnCommand(int id, int code);
  void ShowPlace(int fieldId, const std::string& text);
  // The user's waiting draft of the checked kind, as the form to send.
  void RestoreDraft();
  void TakePick(const HistoryPick& pick);
  void ApplyRemembered();
  void ShowWordMenu(int button);
  void DeleteBack();
  void Clear();
  void ReadControls();
  void Compose();
  void ChoosePlace(int fieldId);
  void Publish();
  // After an accepted publication: ready for the next listing.
  void OnAccepted();
  void CalculateMileage();
  void SetBusy(bool busy, const wchar_t* status);
  void ShowMessage(const std::string& text);

  ClientApp& app_;
  std::string mainDbPath_;
  const PublishWindows& windows_;
  ContactResendSection choices_;
  std::optional<HistoryPick> incomingPick_;
  KeyboardForm form_;
  ContactChoice captions_;
  std::string routePrefix_;
  std::vector<PlaceChoice> destinationSelection_;
  bool freshDestination_ = true;
  std::string soundName_;
  SoundPlayer playSound_;
  bool publishing_ = false;
  std::optional<HistoryPick> picked_;
  std::unique_ptr<WordKeyboard> keyboard_;
};

// Runs the window modally over owner (filled from pick when given); a
// history row taken in it opens the window that wrote the row.
void RunKeyboardPublishWindow(HWND owner, ClientApp& app, const std::string& mainDbPath,
                              const PublishWindows& windows, const HistoryPick* pick);

}  // namespace ygz::ui
