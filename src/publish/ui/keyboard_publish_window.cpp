#include "publish/ui/publish_press.h"
#include "publish/ui/keyboard_publish_window.h"

#include "board/ui/board_features.h"
#include "cities/city_directory.h"
#include "cities/ui/place_picker.h"
#include "controls/ui/dialog_skin.h"
#include "controls/ui/win_text.h"
#include "words/ui/word_keyboard.h"
#include "publish/free_text_composer.h"
#include "publish/own_phone_filter.h"
#include "publish/publish_request.h"
#include "publish/ui/publish_form_controls.h"
#include "words/word_menus.h"
#include "publish_text.h"
#include "settings/ui/alert_sound_player.h"
#include "store/settings_tables.h"
#include "tools/ui/distance_dialog.h"

namespace ygz::ui {
namespace {

constexpr const char* kStartText = "始发地";
constexpr const char* kDestinationText = "目的地";
constexpr ContactBoxIds kBoxes = {IDC_KEY_COMPANY, IDC_KEY_TRUE_NAME,      IDC_KEY_MOBILE,   IDC_KEY_PHONE1,
                                  IDC_KEY_PHONE2,  IDC_KEY_OWN_PHONE_TICK, IDC_KEY_OWN_PHONE};

}  // namespace

KeyboardPublishWindow::KeyboardPublishWindow(ClientApp& app, std::string mainDbPath, const PublishWindows& windows,
                                             const HistoryPick* pick)
    : DialogBase(IDD_PUBLISH_KEYBOARD),
      app_(app),
      mainDbPath_(std::move(mainDbPath)),
      windows_(windows),
      playSound_([](std::string_view name) { PlayAlertSound(name); }) {
  if (pick) incomingPick_ = *pick;
  form_.start.chosen = true;
}

KeyboardPublishWindow::~KeyboardPublishWindow() {
  keyboard_.reset();
  DestroyWindowNow();
}

void KeyboardPublishWindow::ShowWordKeyboard() {
  if (!keyboard_) keyboard_ = std::make_unique<WordKeyboard>();
  RECT text{};
  GetWindowRect(Item(IDC_KEY_TEXT), &text);
  keyboard_->ShowFor(Handle(), Item(IDC_KEY_TEXT), POINT{text.left, text.bottom + 3});
}

INT_PTR KeyboardPublishWindow::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit();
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
  if (onCity && !publishing_ &&
      (msg.message == WM_LBUTTONDOWN ||
       (msg.message == WM_KEYDOWN && (msg.wParam == VK_SPACE || msg.wParam == VK_F4 || msg.wParam == VK_DOWN)))) {
    ChoosePlace(GetDlgCtrlID(msg.hwnd));
    return true;
  }
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN && msg.hwnd == Item(IDC_KEY_OWN_PHONE)) return true;
  if (msg.message == WM_CHAR && msg.hwnd == Item(IDC_KEY_OWN_PHONE)) {
    if (msg.wParam == VK_RETURN) return true;
    return !OwnPhoneAccepts(GetWindowTextUtf8(msg.hwnd), static_cast<char32_t>(msg.wParam));
  }
  return DialogBase::PreTranslateMessage(msg);
}

void KeyboardPublishWindow::OnInit() {
  SetWindowTextW(Handle(), L"发布信息");
  FillIntervalList(Item(IDC_KEY_INTERVAL));
  FillCountList(Item(IDC_KEY_COUNT));
  SendMessageW(Item(IDC_KEY_OWN_PHONE), EM_LIMITTEXT, 20, 0);
  captions_ = SessionCaptions(app_.Session().Snapshot());
  ShowContactCaptions(Handle(), kBoxes, captions_);
  ApplyRemembered();
  EnableWindow(Item(IDC_KEY_OWN_PHONE_TICK), GetWindowTextLengthW(Item(IDC_KEY_OWN_PHONE)) > 0);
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
  Check(Item(IDC_KEY_CARGO), true);
  form_.kind = ListingKind::Cargo;
  ApplyRoundedRegion(Handle());
}

void KeyboardPublishWindow::ShowPlace(int fieldId, const std::string& text) {
  HWND combo = Item(fieldId);
  SendMessageW(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(Widen(text).c_str()));
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
  (fieldId == IDC_KEY_START ? form_.start : form_.destination).text = text;
}

void KeyboardPublishWindow::ApplyRemembered() {
  // Without a remembered re-publishing the count list shows "15", the interval nothing.
  SelectNumber(Item(IDC_KEY_COUNT), 15);
  SystemSetTable settings;
  if (!settings.Open(mainDbPath_) || settings.IsEOF()) return;
  if (settings.releaseInfoVoiceprompts != "0") soundName_ = settings.releaseInfoVoiceprompts;
  auto tick = [this](int id, std::int64_t remembered) {
    Check(Item(id), remembered == 1 && GetWindowTextLengthW(Item(id)) > 0);
  };
  tick(IDC_KEY_COMPANY, settings.Checkcontacter1);
  tick(IDC_KEY_TRUE_NAME, settings.Checkcontacter2);
  tick(IDC_KEY_MOBILE, settings.Checkphone1);
  tick(IDC_KEY_PHONE1, settings.Checkphone2);
  tick(IDC_KEY_PHONE2, settings.Checkphone3);
  SetWindowTextUtf8(Item(IDC_KEY_OWN_PHONE), settings.Editphone4);
  Check(Item(IDC_KEY_OWN_PHONE_TICK), settings.Checkphone4 == 1 && !settings.Editphone4.empty());
  if (settings.CheckisAutoRelease == 1) {
    Check(Item(IDC_KEY_AUTO), true);
    EnableWindow(Item(IDC_KEY_INTERVAL), TRUE);
    EnableWindow(Item(IDC_KEY_COUNT), TRUE);
    SelectNumber(Item(IDC_KEY_COUNT), settings.CheckAutoReleaseCount);
    SelectNumber(Item(IDC_KEY_INTERVAL), settings.CheckAutoReleaseTime);
  }
}

void KeyboardPublishWindow::TakePick(const HistoryPick& pick) {
  const std::pair<int, const std::string*> boxes[] = {{IDC_KEY_COMPANY, &pick.Contact1},
                                                      {IDC_KEY_TRUE_NAME, &pick.Contact2},
                                                      {IDC_KEY_MOBILE, &pick.Phone1},
                                                      {IDC_KEY_PHONE1, &pick.Phone2},
                                                      {IDC_KEY_PHONE2, &pick.Phone3}};
  for (const auto& [id, value] : boxes) {
    if (!value->empty() && GetWindowTextLengthW(Item(id)) > 0) Check(Item(id), true);
  }
  SetWindowTextUtf8(Item(IDC_KEY_OWN_PHONE), pick.Phone4);
  Check(Item(IDC_KEY_OWN_PHONE_TICK), !pick.Phone4.empty());
  SetAutoResend(pick.isAutoRelease == 1);
  SelectNumber(Item(IDC_KEY_COUNT), pick.AutoReleaseCount);
  SelectNumber(Item(IDC_KEY_INTERVAL), pick.AutoReleaseTime);
  Compose();
  // The record's text already holds its route: it becomes the prefix, so the
  // next composition does not repeat it.
  ShowPlace(IDC_KEY_START, pick.startCity);
  form_.start.chosen = true;
  ShowPlace(IDC_KEY_DESTINATION, pick.endCity);
  form_.destination.chosen = true;
  routePrefix_ = pick.startCity + "->" + pick.endCity + " ";
  SetWindowTextUtf8(Item(IDC_KEY_TEXT), WithoutBreakTags(pick.Content));
  ReadControls();
}

void KeyboardPublishWindow::OnCommand(int id, int code) {
  if (id >= kWordCommandBase && id < kWordCommandBase + WordCount()) {
    if (const auto word = WordAt(id - kWordCommandBase)) InsertText(*word);
    return;
  }
  for (const WordKey& key : KeyboardKeys()) {
    if (key.id == id) {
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
      if (code == BN_CLICKED) form_.kind = id == IDC_KEY_CARGO ? ListingKind::Cargo : ListingKind::Vehicle;
      break;
    case IDC_KEY_COMPANY:
    case IDC_KEY_TRUE_NAME:
    case IDC_KEY_MOBILE:
    case IDC_KEY_PHONE1:
    case IDC_KEY_PHONE2:
      if (code == BN_CLICKED) Compose();
      break;
    case IDC_KEY_OWN_PHONE_TICK:
      if (code != BN_CLICKED) break;
      Check(Item(id), !Checked(Item(id)) && GetWindowTextLengthW(Item(IDC_KEY_OWN_PHONE)) > 0);
      Compose();
      break;
    case IDC_KEY_OWN_PHONE:
      if (code == EN_CHANGE) OnOwnPhoneChanged();
      break;
    case IDC_KEY_AUTO:
      if (code == BN_CLICKED) SetAutoResend(!Checked(Item(id)));
      break;
    case IDC_KEY_CLEAR:
      Clear();
      break;
    case IDC_KEY_HISTORY:
      if (publishing_) break;
      if (!windows_.HasHistory()) {
        ShowMessage(ComingSoonText("历史记录"));
      } else if (auto pick = windows_.ChooseFromHistory(Handle())) {
        picked_ = std::move(pick);
        End(IDCANCEL);
      }
      break;
    case IDC_PUB_REPUBLISH:
      if (windows_.HasRepublishManager()) {
        windows_.OpenRepublishManager(Handle());
      } else {
        ShowMessage(ComingSoonText("重发管理"));
      }
      break;
  }
}

void KeyboardPublishWindow::ShowWordMenu(int button) {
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
    start -= (start >= 2 && start <= text.size() && IS_LOW_SURROGATE(text[start - 1])) ? 2 : 1;
    SendMessageW(edit, EM_SETSEL, start, static_cast<LPARAM>(end));
  }
  SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L""));
  SetFocus(edit);
}

void KeyboardPublishWindow::Clear() {
  SetAutoResend(false);
  SendMessageW(Item(IDC_KEY_INTERVAL), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  SendMessageW(Item(IDC_KEY_COUNT), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  // The destination field is emptied: no publication may go to the
  // destination it no longer shows.
  ShowPlace(IDC_KEY_DESTINATION, "");
  form_.destination.chosen = false;
  form_.destinationCodes.clear();
  destinationSelection_.clear();
  freshDestination_ = true;
  SetWindowTextW(Item(IDC_KEY_OWN_PHONE), L"");  // composes: the text is emptied after it
  SetWindowTextW(Item(IDC_KEY_TEXT), L"");
  Check(Item(IDC_KEY_MOBILE), GetWindowTextLengthW(Item(IDC_KEY_MOBILE)) > 0);
  Check(Item(IDC_KEY_PHONE1), GetWindowTextLengthW(Item(IDC_KEY_PHONE1)) > 0);
  Check(Item(IDC_KEY_OWN_PHONE_TICK), false);
  Check(Item(IDC_KEY_PHONE2), false);
  Check(Item(IDC_KEY_COMPANY), false);
  ReadControls();
}

void KeyboardPublishWindow::OnOwnPhoneChanged() {
  const bool filled = GetWindowTextLengthW(Item(IDC_KEY_OWN_PHONE)) > 0;
  EnableWindow(Item(IDC_KEY_OWN_PHONE_TICK), filled);
  Check(Item(IDC_KEY_OWN_PHONE_TICK), filled);
  Compose();
}

void KeyboardPublishWindow::SetAutoResend(bool ticked) {
  Check(Item(IDC_KEY_AUTO), ticked);
  EnableWindow(Item(IDC_KEY_INTERVAL), ticked);
  EnableWindow(Item(IDC_KEY_COUNT), ticked);
  if (ticked) {
    SelectNumber(Item(IDC_KEY_COUNT), 20);
    SelectNumber(Item(IDC_KEY_INTERVAL), 5);
  }
}

void KeyboardPublishWindow::ReadControls() {
  form_.text = GetWindowTextUtf8(Item(IDC_KEY_TEXT));
  form_.contacts = ReadContacts(Handle(), kBoxes, captions_);
  form_.resend.ticked = Checked(Item(IDC_KEY_AUTO));
  form_.resend.intervalMinutes = SelectedNumber(Item(IDC_KEY_INTERVAL));
  form_.resend.count = SelectedNumber(Item(IDC_KEY_COUNT));
}

void KeyboardPublishWindow::Compose() {
  ReadControls();
  const RouteText route = ComposeRoute(form_.text, routePrefix_, form_.start, form_.destination);
  routePrefix_ = route.prefix;
  form_.text = route.text;
  HWND edit = Item(IDC_KEY_TEXT);
  SetWindowTextUtf8(edit, route.text);
  const int end = GetWindowTextLengthW(edit);
  SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(end), end);
}

std::string KeyboardPublishWindow::Text() const { return GetWindowTextUtf8(Item(IDC_KEY_TEXT)); }

void KeyboardPublishWindow::ChoosePlace(int fieldId) {
  RECT start{};
  GetWindowRect(Item(IDC_KEY_START), &start);
  PlacePickerOptions options;
  options.kind = ChooserKind::Place;
  options.single = fieldId == IDC_KEY_START;
  options.position = POINT{start.left - 100, start.bottom};
  if (fieldId == IDC_KEY_DESTINATION && !freshDestination_) options.preload = destinationSelection_;
  ApplyPlacePick(fieldId, PickPlaces(Handle(), mainDbPath_, options));
}

void KeyboardPublishWindow::ApplyPlacePick(int fieldId, const std::optional<PlacePick>& pick) {
  if (!pick) return;
  if (fieldId == IDC_KEY_START) {
    ShowPlace(IDC_KEY_START, pick->Empty() ? kStartText : pick->NamesText());
    form_.start.chosen = !pick->Empty();
  } else {
    ShowPlace(IDC_KEY_DESTINATION, pick->Empty() ? kDestinationText : pick->NamesText());
    form_.destination.chosen = !pick->Empty();
    form_.destinationCodes = pick->Empty() ? std::string() : pick->CodesText();
    destinationSelection_ = pick->places;
    freshDestination_ = false;
  }
  Compose();
}

void KeyboardPublishWindow::Publish() {
  freshDestination_ = true;
  destinationSelection_.clear();
  ReadControls();  // the text as it stands, with what was typed since the last composition
  const Publication publication = KeyboardPublication(form_);
  const std::string refusal = PressPublish(Tasks(), app_, mainDbPath_, publication,
                                           {[this](const std::string& text) { ShowMessage(text); },
                                            [this](bool busy, const wchar_t* status) { SetBusy(busy, status); },
                                            [this] { OnAccepted(); }});
  if (refusal == kEmptyTextText || refusal == kBlankTextText) SetFocus(Item(IDC_KEY_TEXT));
}

void KeyboardPublishWindow::OnAccepted() {
  playSound_(soundName_);
  // Ready for the next destination: the text keeps its body and start.
  const std::string destination = form_.destination.text;
  ShowPlace(IDC_KEY_START, CityNameForCode(mainDbPath_, app_.Session().Snapshot().cityID));
  SetWindowTextW(Item(IDC_KEY_MILEAGE), L"");
  form_.destination.chosen = false;
  form_.destinationCodes.clear();
  SetWindowTextUtf8(Item(IDC_KEY_TEXT), RemoveAll(Text(), destination));
  routePrefix_ = RemoveAll(routePrefix_, destination);
  SendMessageW(Item(IDC_KEY_DESTINATION), CB_RESETCONTENT, 0, 0);
  ShowPlace(IDC_KEY_DESTINATION, kDestinationText);
  ReadControls();
  SetBusy(false, L"发布成功");
}

void KeyboardPublishWindow::SetBusy(bool busy, const wchar_t* status) {
  publishing_ = busy;
  EnableWindow(Item(IDOK), !busy);
  SetWindowTextW(Item(IDC_KEY_STATUS), status);
}

void KeyboardPublishWindow::CalculateMileage() {
  SetWindowTextW(Item(IDC_KEY_MILEAGE), L"");
  const std::string start = GetWindowTextUtf8(Item(IDC_KEY_START));
  const std::string destination = GetWindowTextUtf8(Item(IDC_KEY_DESTINATION));
  if (start.empty()) return ShowMessage("出发地不能空！");
  if (destination.empty()) return ShowMessage("目的地不能空！");
  EnableWindow(Item(IDC_KEY_MILEAGE_CALC), FALSE);
  Tasks().Run<std::string>(DistanceLookupWork(app_, mainDbPath_, start, destination), [this](std::string& distance) {
    EnableWindow(Item(IDC_KEY_MILEAGE_CALC), TRUE);
    SetWindowTextUtf8(Item(IDC_KEY_MILEAGE), distance.empty() ? "没有查询到距离信息!" : distance);
  });
}

void KeyboardPublishWindow::ShowMessage(const std::string& text) {
  MessageBoxW(Handle(), Widen(text).c_str(), L"提示", MB_OK | MB_ICONINFORMATION);
}

void RunKeyboardPublishWindow(HWND owner, ClientApp& app, const std::string& mainDbPath,
                              const PublishWindows& windows, const HistoryPick* pick) {
  std::optional<HistoryPick> picked;
  {
    KeyboardPublishWindow window(app, mainDbPath, windows, pick);
    window.DoModal(owner);
    picked = window.Picked();
  }
  if (picked && !windows.Open(static_cast<int>(picked->releaseType), owner, &*picked))
    RunKeyboardPublishWindow(owner, app, mainDbPath, windows, &*picked);
}

}  // namespace ygz::ui
