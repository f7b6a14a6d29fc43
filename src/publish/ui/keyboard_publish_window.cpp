/*
 * Fills a KeyboardForm from the dialog and publishes it. ReadControls copies the text, the contact
 * ticks and the re-publishing choices into form_. Compose rebuilds the text from routePrefix_ and
 * the chosen start and destination through ComposeRoute. Presses on the city fields are caught
 * before the combo sees them and open the place picker, whose result ApplyPlacePick shows and
 * composes. Publish hands the form to PressPublish, whose callbacks show messages, toggle
 * publishing_ and, on acceptance, strip the destination for the next listing. A history row taken
 * here ends the dialog, so RunKeyboardPublishWindow can open the window that wrote it.
 */
#include "publish/ui/publish_press.h"
#include "publish/ui/keyboard_publish_window.h"

#include "board/ui/board_features.h"
#include "cities/city_directory.h"
#include "cities/ui/place_picker.h"
#include "controls/ui/alert_sound_player.h"
#include "controls/ui/dialog_skin.h"
#include "controls/ui/win_text.h"
#include "publish/draft_box.h"
#include "publish/free_text_composer.h"
#include "publish/publish_request.h"
#include "publish/ui/mileage_lookup.h"
#include "publish/ui/publish_form_controls.h"
#include "publish_text.h"
#include "store/settings_tables.h"
#include "words/ui/word_keyboard.h"
#include "words/word_menus.h"

namespace ygz::ui {
namespace {

constexpr const char* kStartText = "始发地";
constexpr const char* kDestinationText = "目的地";
// The order is: the seven contact controls, then the automatic re-publishing tick, the interval
// list and the count list; the same contact ids are used by ShowContactCaptions.
constexpr ContactResendIds kChoiceIds = {
    {IDC_KEY_COMPANY, IDC_KEY_TRUE_NAME, IDC_KEY_MOBILE, IDC_KEY_PHONE1, IDC_KEY_PHONE2, IDC_KEY_OWN_PHONE_TICK,
     IDC_KEY_OWN_PHONE},
    IDC_KEY_AUTO,
    IDC_KEY_INTERVAL,
    IDC_KEY_COUNT};

}  // namespace

// choices_ calls Compose whenever a contact or re-publishing choice changes, so the text follows
// the ticks; the default sound player can be replaced through SetSoundPlayer.
KeyboardPublishWindow::KeyboardPublishWindow(ClientApp& app, std::string mainDbPath, const PublishWindows& windows,
                                             const HistoryPick* pick)
    : DialogBase(IDD_PUBLISH_KEYBOARD),
      app_(app),
      mainDbPath_(std::move(mainDbPath)),
      windows_(windows),
      choices_(kChoiceIds, [this] { Compose(); }),
      playSound_([](std::string_view name) { PlayAlertSound(name); }) {
  // The pick is copied into incomingPick_, so OnInit can still use it after the constructor
  // returns.
  if (pick) incomingPick_ = *pick;
  form_.start.chosen = true;
}

KeyboardPublishWindow::~KeyboardPublishWindow() {
  // The word keyboard is released first, while the dialog's window still exists.
  keyboard_.reset();
  DestroyWindowNow();
}

void KeyboardPublishWindow::ShowWordKeyboard() { ui::ShowWordKeyboard(keyboard_, Handle(), Item(IDC_KEY_TEXT)); }

INT_PTR KeyboardPublishWindow::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit();
      // Returning FALSE from WM_INITDIALOG stops Windows from choosing the default focus, so the
      // focus set here on the text stays.
      SetFocus(Item(IDC_KEY_TEXT));
      return FALSE;
    case WM_COMMAND:
      OnCommand(LOWORD(wparam), HIWORD(wparam));
      return TRUE;
    case WM_DRAWITEM:
      return DrawDialogCaption(lparam, IDC_PUB_BAND, IDC_PUB_CLOSE, L"发布信息") ? TRUE : FALSE;
  }
  return FALSE;
}

bool KeyboardPublishWindow::PreTranslateMessage(MSG& msg) {
  // A press on a city field opens the picker instead of the list.
  const bool onCity = msg.hwnd == Item(IDC_KEY_START) || msg.hwnd == Item(IDC_KEY_DESTINATION);
  // A left click, or the Space, F4 or Down keys that would drop the list down, is consumed (true)
  // while no publication runs; during publishing the combo behaves normally.
  if (onCity && !publishing_ &&
      (msg.message == WM_LBUTTONDOWN ||
       (msg.message == WM_KEYDOWN && (msg.wParam == VK_SPACE || msg.wParam == VK_F4 || msg.wParam == VK_DOWN)))) {
    ChoosePlace(GetDlgCtrlID(msg.hwnd));
    return true;
  }
  // The contact section may claim key messages meant for the own-phone field; whatever answer it
  // gives is returned as is.
  if (const auto answer = choices_.OwnPhoneKeyAnswer(msg)) return *answer;
  return DialogBase::PreTranslateMessage(msg);
}

void KeyboardPublishWindow::OnInit() {
  SetWindowTextW(Handle(), L"发布信息");
  EnableLinkedButtons(Handle(), &windows_, IDC_KEY_HISTORY);
  choices_.Init(Handle());
  // captions_ is read once from the session here, and ReadControls uses it every time it builds
  // form_.contacts.
  captions_ = SessionCaptions(app_.Session().Snapshot());
  ShowContactCaptions(Handle(), kChoiceIds.contacts, captions_);
  ApplyRemembered();
  choices_.EnableOwnPhoneTick();
  // Only a pick that is a listing fills the window; otherwise the start shows the session user's
  // city, the destination its placeholder, and the next destination picker opens empty.
  if (incomingPick_ && incomingPick_->IsListing()) {
    TakePick(*incomingPick_);
  } else {
    freshDestination_ = true;
    ShowPlace(IDC_KEY_START, CityNameForCode(mainDbPath_, app_.Session().Snapshot().cityID));
    form_.start.chosen = true;
    ShowPlace(IDC_KEY_DESTINATION, kDestinationText);
    form_.destination.chosen = false;
    Compose();
  }
  // Cargo is checked after either branch, so a window filled from a pick also starts as cargo.
  Check(Item(IDC_KEY_CARGO), true);
  form_.kind = ListingKind::Cargo;
  ApplyRoundedRegion(Handle());
}

void KeyboardPublishWindow::ShowPlace(int fieldId, const std::string& text) {
  HWND combo = Item(fieldId);
  // Each shown place is inserted at index 0 and selected, and older entries stay below it in the
  // list until OnAccepted resets the destination list.
  SendMessageW(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(Widen(text).c_str()));
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
  (fieldId == IDC_KEY_START ? form_.start : form_.destination).text = text;
}

void KeyboardPublishWindow::ApplyRemembered() {
  // Without a remembered re-publishing the count list shows "15", the interval nothing.
  SelectNumber(Item(IDC_KEY_COUNT), 15);
  SystemSetTable settings;
  if (!settings.Open(mainDbPath_) || settings.IsEOF()) return;
  // A value of "0" leaves soundName_ empty; any other value becomes the name played after an
  // accepted publication.
  if (settings.releaseInfoVoiceprompts != "0") soundName_ = settings.releaseInfoVoiceprompts;
  if (choices_.ShowRemembered(settings)) SetWindowTextW(Item(IDC_KEY_STATUS), kRememberedResendText);
}

void KeyboardPublishWindow::TakePick(const HistoryPick& pick) {
  choices_.TickFromPick(pick);
  choices_.SetAutoResend(pick.isAutoRelease == 1);
  SelectNumber(Item(IDC_KEY_COUNT), pick.AutoReleaseCount);
  SelectNumber(Item(IDC_KEY_INTERVAL), pick.AutoReleaseTime);
  Compose();
  // The record's text already holds its route: it becomes the prefix, so the
  // next composition does not repeat it.
  ShowPlace(IDC_KEY_START, pick.startCity);
  // The prefix is set after Compose has already run, and the text is only read back, not composed.
  // For start 郑州 and destination 上海 the prefix is "郑州->上海 ", so the next composition matches it
  // instead of adding the route again.
  form_.start.chosen = true;
  ShowPlace(IDC_KEY_DESTINATION, pick.endCity);
  form_.destination.chosen = true;
  routePrefix_ = pick.startCity + "->" + pick.endCity + " ";
  SetWindowTextUtf8(Item(IDC_KEY_TEXT), WithoutBreakTags(pick.Content));
  ReadControls();
}

void KeyboardPublishWindow::RestoreDraft() {
  const auto userId = static_cast<std::int64_t>(app_.Session().Snapshot().userID);
  const std::optional<Draft> draft =
      DraftToRestore(mainDbPath_, userId, 3, form_.kind == ListingKind::Cargo ? "货源" : "车源");
  if (!draft) return;
  // The draft's text already holds its route, which becomes the prefix.
  ShowPlace(IDC_KEY_START, draft->fromplace.empty() ? kStartText : draft->fromplace);
  form_.start.chosen = !draft->fromplace.empty();
  ShowPlace(IDC_KEY_DESTINATION, draft->toplace.empty() ? kDestinationText : draft->toplace);
  form_.destination.chosen = !draft->toplace.empty();
  form_.destinationCodes.clear();  // looked up from the names when published
  destinationSelection_.clear();
  freshDestination_ = true;
  // The prefix keeps only the parts the draft has: fromplace "郑州" with an empty toplace gives
  // "郑州->", and the destination stays the unchosen placeholder.
  routePrefix_ = (form_.start.chosen ? draft->fromplace + "->" : std::string()) +
                 (form_.destination.chosen ? draft->toplace + " " : std::string());
  SetWindowTextUtf8(Item(IDC_KEY_TEXT), draft->content);
  ReadControls();
  // This is set after ReadControls so it stays with the form; OnAccepted zeroes it once the
  // publication is accepted.
  form_.draftRowId = draft->rowId;
  SetWindowTextW(Item(IDC_KEY_STATUS), kDraftRestoredStatus);
}

void KeyboardPublishWindow::OnCommand(int id, int code) {
  // Word ids, key ids and word-menu buttons are tested before the contact section and the switch,
  // so those ids never reach them. A word id whose WordAt gives nothing inserts nothing.
  if (id >= kWordCommandBase && id < kWordCommandBase + WordCount()) {
    if (const auto word = WordAt(id - kWordCommandBase)) InsertText(*word);
    return;
  }
  for (const WordKey& key : KeyboardKeys()) {
    if (key.id == id) {
      // Keys react only to BN_CLICKED, while menu words arrive from ShowWordMenu with code 0 and
      // are handled by the range test above, which ignores the code.
      if (code == BN_CLICKED) InsertText(key.text);
      return;
    }
  }
  for (const WordMenu& menu : WordMenus()) {
    if (menu.button == id) {
      if (code == BN_CLICKED) ShowWordMenu(id);
      return;
    }
  }
  if (choices_.OnCommand(id, code)) return;
  switch (id) {
    case IDOK:
      if (!publishing_) Publish();
      break;
    case IDCANCEL:
    case IDC_PUB_CLOSE:
      End(IDCANCEL);
      break;
    case IDC_WORD_KEYBOARD_BUTTON:
      ShowWordKeyboard();
      break;
    case IDC_KEY_BACKSPACE:
      DeleteBack();
      break;
    case IDC_KEY_MILEAGE_CALC:
      CalculateMileage();
      break;
    case IDC_KEY_CARGO:
    case IDC_KEY_VEHICLE:
      if (code == BN_CLICKED && !publishing_) {
        form_.kind = id == IDC_KEY_CARGO ? ListingKind::Cargo : ListingKind::Vehicle;
        // The row id is zeroed before RestoreDraft, so when no draft of the new kind exists the
        // form no longer points at the other kind's draft.
        form_.draftRowId = 0;  // a restored draft of the other kind stays in the draft box
        RestoreDraft();
      }
      break;
    case IDC_KEY_CLEAR:
      Clear();
      break;
    case IDC_KEY_HISTORY:
      if (publishing_) break;
      if (!windows_.HasHistory()) break;
      // A chosen row ends the dialog; RunKeyboardPublishWindow then opens the window for the row's
      // release type.
      if (auto pick = windows_.ChooseFromHistory(Handle())) {
        picked_ = std::move(pick);
        End(IDCANCEL);
      }
      break;
    case IDC_PUB_REPUBLISH:
      OpenRepublishing(&windows_, Handle());
      break;
  }
}

void KeyboardPublishWindow::ShowWordMenu(int button) {
  // A result of 0 (nothing chosen) does nothing; a chosen word id is sent back through OnCommand
  // into the word range.
  if (const int chosen = TrackWordMenu(Handle(), Item(button), button)) OnCommand(chosen, 0);
}

void KeyboardPublishWindow::InsertText(std::string_view text) {
  HWND edit = Item(IDC_KEY_TEXT);
  SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Widen(text).c_str()));
  SetFocus(edit);
}

void KeyboardPublishWindow::DeleteBack() {
  HWND edit = Item(IDC_KEY_TEXT);
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  if (start == end) {
    if (start == 0) {
      SetFocus(edit);
      return;
    }
    // A character outside the basic plane is two UTF-16 units: remove both.
    const std::wstring text = Widen(GetWindowTextUtf8(edit));
    // Example: with text L"a" plus one emoji stored as two UTF-16 units and the caret at 3,
    // text[2] is a low surrogate, so start becomes 1 and both units are selected. The size check
    // keeps text[start - 1] inside the string.
    start -= (start >= 2 && start <= text.size() && IS_LOW_SURROGATE(text[start - 1])) ? 2 : 1;
    SendMessageW(edit, EM_SETSEL, start, static_cast<LPARAM>(end));
  }
  // With a selection present the selection itself is removed; with none, the character chosen
  // above is selected first and then removed.
  SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L""));
  SetFocus(edit);
}

void KeyboardPublishWindow::Clear() {
  choices_.ClearAutoResend();
  // The destination field is emptied: no publication may go to the
  // destination it no longer shows.
  ShowPlace(IDC_KEY_DESTINATION, "");
  form_.destination.chosen = false;
  form_.destinationCodes.clear();
  destinationSelection_.clear();
  freshDestination_ = true;
  SetWindowTextW(Item(IDC_KEY_OWN_PHONE), L"");  // composes: the text is emptied after it
  SetWindowTextW(Item(IDC_KEY_TEXT), L"");
  // After the contact fields are refreshed, the mobile and first phone ticks follow whether those
  // fields hold text, and the own phone, second phone and company ticks are cleared.
  Check(Item(IDC_KEY_MOBILE), GetWindowTextLengthW(Item(IDC_KEY_MOBILE)) > 0);
  Check(Item(IDC_KEY_PHONE1), GetWindowTextLengthW(Item(IDC_KEY_PHONE1)) > 0);
  Check(Item(IDC_KEY_OWN_PHONE_TICK), false);
  Check(Item(IDC_KEY_PHONE2), false);
  Check(Item(IDC_KEY_COMPANY), false);
  ReadControls();
}

void KeyboardPublishWindow::ReadControls() {
  // No composition happens here: the form takes the text exactly as typed.
  form_.text = GetWindowTextUtf8(Item(IDC_KEY_TEXT));
  form_.contacts = choices_.Contacts(captions_);
  form_.resend = choices_.Resend();
}

void KeyboardPublishWindow::Compose() {
  ReadControls();
  // ComposeRoute returns the new prefix as well as the text; keeping the prefix lets the next
  // composition replace the route instead of adding a second one.
  const RouteText route = ComposeRoute(form_.text, routePrefix_, form_.start, form_.destination);
  routePrefix_ = route.prefix;
  form_.text = route.text;
  HWND edit = Item(IDC_KEY_TEXT);
  SetWindowTextUtf8(edit, route.text);
  const int end = GetWindowTextLengthW(edit);
  // Selecting end..end puts the caret after the composed text.
  SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(end), end);
}

std::string KeyboardPublishWindow::Text() const { return GetWindowTextUtf8(Item(IDC_KEY_TEXT)); }

void KeyboardPublishWindow::ChoosePlace(int fieldId) {
  RECT start{};
  GetWindowRect(Item(IDC_KEY_START), &start);
  PlacePickerOptions options;
  options.kind = ChooserKind::Place;
  // Only the start is a single place; the destination may hold several, and their codes go into
  // destinationCodes.
  options.single = fieldId == IDC_KEY_START;
  // Both pickers are anchored at the start field's rectangle shifted 100 pixels left.
  options.anchor = RECT{start.left - 100, start.top, start.right - 100, start.bottom};
  // The previous destination selection is preloaded only while it came from the picker after the
  // last reset.
  if (fieldId == IDC_KEY_DESTINATION && !freshDestination_) options.preload = destinationSelection_;
  ApplyPlacePick(fieldId, PickPlaces(Handle(), mainDbPath_, options));
}

void KeyboardPublishWindow::ApplyPlacePick(int fieldId, const std::optional<PlacePick>& pick) {
  // A picker left without OK changes nothing, not even the mileage.
  if (!pick) return;
  SetWindowTextW(Item(IDC_KEY_MILEAGE), L"");  // the distance of the route before
  if (fieldId == IDC_KEY_START) {
    ShowPlace(IDC_KEY_START, pick->Empty() ? kStartText : pick->NamesText());
    form_.start.chosen = !pick->Empty();
  } else {
    ShowPlace(IDC_KEY_DESTINATION, pick->Empty() ? kDestinationText : pick->NamesText());
    form_.destination.chosen = !pick->Empty();
    // An emptied pick restores the placeholder, marks the field unchosen and clears the codes.
    form_.destinationCodes = pick->Empty() ? std::string() : pick->CodesText();
    destinationSelection_ = pick->places;
    freshDestination_ = false;
  }
  Compose();
}

void KeyboardPublishWindow::Publish() {
  // The destination picker is reset before the outcome is known, so it opens empty next time
  // whether or not the publication is accepted.
  freshDestination_ = true;
  destinationSelection_.clear();
  ReadControls();  // the text as it stands, with what was typed since the last composition
  const Publication publication = KeyboardPublication(form_);
  const std::string refusal = PressPublish(Tasks(), app_, mainDbPath_, publication,
                                           {[this](const std::string& text) { ShowMessage(text); },
                                            [this](bool busy, const wchar_t* status) { SetBusy(busy, status); },
                                            [this] { OnAccepted(); },
                                            [this](const AutoResend& resend) {
                                              ConfirmRepublishing(&windows_, Handle(), resend);
                                            }});
  // Only these two refusals send the focus back to the text.
  if (refusal == kEmptyTextText || refusal == kBlankTextText) SetFocus(Item(IDC_KEY_TEXT));
}

void KeyboardPublishWindow::OnAccepted() {
  playSound_(soundName_);
  form_.draftRowId = 0;
  // Ready for the next destination: the text keeps its body and start.
  const std::string destination = form_.destination.text;
  // The destination's text was read above, before the ShowPlace below overwrites
  // form_.destination.text with the placeholder. The start shows the session city again, and
  // form_.start.chosen is left as it was.
  ShowPlace(IDC_KEY_START, CityNameForCode(mainDbPath_, app_.Session().Snapshot().cityID));
  SetWindowTextW(Item(IDC_KEY_MILEAGE), L"");
  form_.destination.chosen = false;
  form_.destinationCodes.clear();
  // With destination "上海", the text "郑州->上海 有货" becomes "郑州-> 有货"; the prefix is cut the same way
  // so that the two still match.
  SetWindowTextUtf8(Item(IDC_KEY_TEXT), RemoveAll(Text(), destination));
  routePrefix_ = RemoveAll(routePrefix_, destination);
  // This clears the entries stacked by earlier ShowPlace calls before the placeholder is shown.
  SendMessageW(Item(IDC_KEY_DESTINATION), CB_RESETCONTENT, 0, 0);
  ShowPlace(IDC_KEY_DESTINATION, kDestinationText);
  ReadControls();
  // Clearing the busy state enables OK again.
  SetBusy(false, L"发布成功");
}

void KeyboardPublishWindow::SetBusy(bool busy, const wchar_t* status) {
  // publishing_ is what blocks OK, the kind buttons, the city pickers and the history button while
  // a publication runs.
  publishing_ = busy;
  EnableWindow(Item(IDOK), !busy);
  SetWindowTextW(Item(IDC_KEY_STATUS), status);
}

void KeyboardPublishWindow::CalculateMileage() {
  LookUpMileage(Tasks(), Handle(), app_, mainDbPath_,
                {IDC_KEY_START, IDC_KEY_DESTINATION, IDC_KEY_MILEAGE_CALC, IDC_KEY_MILEAGE});
}

void KeyboardPublishWindow::ShowMessage(const std::string& text) { ShowPublishMessage(Handle(), text); }

void RunKeyboardPublishWindow(HWND owner, ClientApp& app, const std::string& mainDbPath,
                              const PublishWindows& windows, const HistoryPick* pick) {
  std::optional<HistoryPick> picked;
  {
    // The window lives in an inner scope, so it is destroyed before any other window opens; its
    // pick is copied out first.
    KeyboardPublishWindow window(app, mainDbPath, windows, pick);
    window.DoModal(owner);
    picked = window.Picked();
  }
  // When Open returns false for the row's release type, this window reopens itself filled from the
  // row, and does so again for each further pick.
  if (picked && !windows.Open(static_cast<int>(picked->releaseType), owner, &*picked))
    RunKeyboardPublishWindow(owner, app, mainDbPath, windows, &*picked);
}

}  // namespace ygz::ui
