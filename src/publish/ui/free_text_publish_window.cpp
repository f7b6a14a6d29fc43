#include "publish/ui/publish_press.h"
#include "publish/ui/free_text_publish_window.h"

#include <windowsx.h>

#include "board/ui/board_features.h"
#include "controls/ui/dialog_skin.h"
#include "controls/ui/win_text.h"
#include "publish/own_phone_filter.h"
#include "publish/publish_request.h"
#include "publish/ui/publish_form_controls.h"
#include "publish/ui/structured_publish_window.h"
#include "publish_text.h"
#include "settings/ui/alert_sound_player.h"
#include "store/settings_tables.h"

namespace ygz::ui {
namespace {

constexpr ContactBoxIds kBoxes = {IDC_PUB_COMPANY, IDC_PUB_TRUE_NAME,      IDC_PUB_MOBILE,   IDC_PUB_PHONE1,
                                  IDC_PUB_PHONE2,  IDC_PUB_OWN_PHONE_TICK, IDC_PUB_OWN_PHONE};

}  // namespace

FreeTextPublishWindow::FreeTextPublishWindow(ClientApp& app, std::string mainDbPath, const PublishWindows& windows,
                                             const HistoryPick* pick, std::optional<FreeTextCarry> carry)
    : DialogBase(BigFontFlag() ? IDD_PUBLISH_FREE_TEXT_BIG : IDD_PUBLISH_FREE_TEXT),
      app_(app),
      mainDbPath_(std::move(mainDbPath)),
      windows_(windows),
      incomingCarry_(std::move(carry)),
      playSound_([](std::string_view name) { PlayAlertSound(name); }) {
  if (pick) incomingPick_ = *pick;
}

FreeTextPublishWindow::~FreeTextPublishWindow() {
  keyboard_.reset();
  DestroyWindowNow();
}

void FreeTextPublishWindow::ShowWordKeyboard() {
  if (!keyboard_) keyboard_ = std::make_unique<WordKeyboard>();
  RECT text{};
  GetWindowRect(Item(IDC_PUB_PREVIEW), &text);
  keyboard_->ShowFor(Handle(), Item(IDC_PUB_PREVIEW), POINT{text.left, text.bottom + 3});
}

INT_PTR FreeTextPublishWindow::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit();
      SetFocus(Item(IDC_PUB_PREVIEW));
      return FALSE;
    case WM_COMMAND:
      OnCommand(LOWORD(wparam), HIWORD(wparam));
      return TRUE;
    case WM_DRAWITEM:
      return DrawDialogCaption(lparam, IDC_PUB_BAND, IDC_PUB_CLOSE, L"发布信息") ? TRUE : FALSE;
    case WM_PAINT:
      PaintListingTabs(Handle(), tabFont_.Get(), form_.kind);
      return TRUE;
    case WM_LBUTTONDOWN: {
      const POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      if (PtInRect(&kCargoTabArea, at)) {
        SelectTab(ListingKind::Cargo);
        return TRUE;
      }
      if (PtInRect(&kVehicleTabArea, at)) {
        SelectTab(ListingKind::Vehicle);
        return TRUE;
      }
      return FALSE;  // the skin lets the background move the window
    }
  }
  return FALSE;
}

bool FreeTextPublishWindow::PreTranslateMessage(MSG& msg) {
  // Enter in the text publishes (once: the default button does not see it
  // too) and never puts a line break into the text.
  if (msg.hwnd == Item(IDC_PUB_PREVIEW) && msg.wParam == VK_RETURN &&
      (msg.message == WM_KEYDOWN || msg.message == WM_CHAR)) {
    if (msg.message == WM_KEYDOWN && !publishing_) Publish();
    return true;
  }
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN && msg.hwnd == Item(IDC_PUB_OWN_PHONE)) return true;
  if (msg.message == WM_CHAR && msg.hwnd == Item(IDC_PUB_OWN_PHONE)) {
    if (msg.wParam == VK_RETURN) return true;
    return !OwnPhoneAccepts(GetWindowTextUtf8(msg.hwnd), static_cast<char32_t>(msg.wParam));
  }
  return DialogBase::PreTranslateMessage(msg);
}

void FreeTextPublishWindow::OnInit() {
  SetWindowTextW(Handle(), L"发布信息");
  SetWindowTextW(Item(IDC_PUB_FONT), BigFontFlag() ? L"小字体" : L"大字体");
  if (BigFontFlag()) SetWindowTextW(Item(IDOK), L"确认发布");
  FillIntervalList(Item(IDC_PUB_INTERVAL));
  FillCountList(Item(IDC_PUB_COUNT));
  SendMessageW(Item(IDC_PUB_OWN_PHONE), EM_LIMITTEXT, 20, 0);
  tabFont_.Reset(CreateTabFont());

  captions_ = SessionCaptions(app_.Session().Snapshot());
  ShowContactCaptions(Handle(), kBoxes, captions_);
  std::string text;
  if (incomingCarry_) {
    form_.kind = incomingCarry_->kind;
    text = incomingCarry_->text;
  }
  if (incomingPick_ && incomingPick_->IsListing()) {
    TakePick(*incomingPick_);
    text = WithoutBreakTags(incomingPick_->Content);
  }
  ApplyRemembered();
  EnableWindow(Item(IDC_PUB_OWN_PHONE_TICK), GetWindowTextLengthW(Item(IDC_PUB_OWN_PHONE)) > 0);
  SetWindowTextUtf8(Item(IDC_PUB_PREVIEW), text);
  const int end = GetWindowTextLengthW(Item(IDC_PUB_PREVIEW));
  SendMessageW(Item(IDC_PUB_PREVIEW), EM_SETSEL, static_cast<WPARAM>(end), end);
  Compose();
  ApplyRoundedRegion(Handle());
}

void FreeTextPublishWindow::TakePick(const HistoryPick& pick) {
  form_.kind = pick.MsgType == 1 ? ListingKind::Vehicle : ListingKind::Cargo;
  const std::pair<int, const std::string*> boxes[] = {{IDC_PUB_COMPANY, &pick.Contact1},
                                                      {IDC_PUB_TRUE_NAME, &pick.Contact2},
                                                      {IDC_PUB_MOBILE, &pick.Phone1},
                                                      {IDC_PUB_PHONE1, &pick.Phone2},
                                                      {IDC_PUB_PHONE2, &pick.Phone3}};
  for (const auto& [id, value] : boxes) {
    if (!value->empty() && GetWindowTextLengthW(Item(id)) > 0) Check(Item(id), true);
  }
  SetWindowTextUtf8(Item(IDC_PUB_OWN_PHONE), pick.Phone4);
  Check(Item(IDC_PUB_OWN_PHONE_TICK), !pick.Phone4.empty());
  SetAutoResend(pick.isAutoRelease == 1);
  if (pick.isAutoRelease == 1) {
    SelectNumber(Item(IDC_PUB_COUNT), pick.AutoReleaseCount);
    SelectNumber(Item(IDC_PUB_INTERVAL), pick.AutoReleaseTime);
  }
}

void FreeTextPublishWindow::ApplyRemembered() {
  SystemSetTable settings;
  if (!settings.Open(mainDbPath_) || settings.IsEOF()) return;
  if (settings.releaseInfoVoiceprompts != "0") soundName_ = settings.releaseInfoVoiceprompts;
  // Only a box that has a caption can be ticked.
  auto tick = [this](int id, std::int64_t remembered) {
    Check(Item(id), remembered == 1 && GetWindowTextLengthW(Item(id)) > 0);
  };
  tick(IDC_PUB_COMPANY, settings.Checkcontacter1);
  tick(IDC_PUB_TRUE_NAME, settings.Checkcontacter2);
  tick(IDC_PUB_MOBILE, settings.Checkphone1);
  tick(IDC_PUB_PHONE1, settings.Checkphone2);
  tick(IDC_PUB_PHONE2, settings.Checkphone3);
  SetWindowTextUtf8(Item(IDC_PUB_OWN_PHONE), settings.Editphone4);
  Check(Item(IDC_PUB_OWN_PHONE_TICK), settings.Checkphone4 == 1 && !settings.Editphone4.empty());
  const bool autoResend = settings.CheckisAutoRelease == 1;
  Check(Item(IDC_PUB_AUTO), autoResend);
  EnableWindow(Item(IDC_PUB_INTERVAL), autoResend);
  EnableWindow(Item(IDC_PUB_COUNT), autoResend);
  if (autoResend) {
    SelectNumber(Item(IDC_PUB_COUNT), settings.CheckAutoReleaseCount);
    SelectNumber(Item(IDC_PUB_INTERVAL), settings.CheckAutoReleaseTime);
  } else {
    SendMessageW(Item(IDC_PUB_COUNT), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SendMessageW(Item(IDC_PUB_INTERVAL), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  }
}

void FreeTextPublishWindow::OnCommand(int id, int code) {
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
    case IDC_PUB_PREVIEW:
      if (code == EN_CHANGE) OnTextChanged();
      break;
    case IDC_PUB_COMPANY:
    case IDC_PUB_TRUE_NAME:
    case IDC_PUB_MOBILE:
    case IDC_PUB_PHONE1:
    case IDC_PUB_PHONE2:
      if (code == BN_CLICKED) Compose();
      break;
    case IDC_PUB_OWN_PHONE_TICK:
      if (code != BN_CLICKED) break;
      Check(Item(id), !Checked(Item(id)) && GetWindowTextLengthW(Item(IDC_PUB_OWN_PHONE)) > 0);
      Compose();
      break;
    case IDC_PUB_OWN_PHONE:
      if (code == EN_CHANGE) OnOwnPhoneChanged();
      break;
    case IDC_PUB_AUTO:
      if (code == BN_CLICKED) SetAutoResend(!Checked(Item(id)));
      break;
    case IDC_PUB_FONT:
      if (publishing_) break;
      BigFontFlag() = !BigFontFlag();
      Compose();
      carry_ = {form_.kind, form_.text};
      End(kSwitchTemplate);
      break;
    case IDC_PUB_HISTORY:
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

void FreeTextPublishWindow::OnTextChanged() {
  // A pasted text loses its control characters at once, as the user sees.
  HWND edit = Item(IDC_PUB_PREVIEW);
  const std::string text = GetWindowTextUtf8(edit);
  const std::string clean = CleanTypedText(text);
  if (clean == text) return;
  DWORD caret = 0;
  SendMessageW(edit, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caret));
  const std::wstring before = Widen(text).substr(0, caret);
  const std::size_t newCaret = Widen(CleanTypedText(Narrow(before))).size();
  SetWindowTextUtf8(edit, clean);
  SendMessageW(edit, EM_SETSEL, newCaret, static_cast<LPARAM>(newCaret));
}

void FreeTextPublishWindow::OnOwnPhoneChanged() {
  const bool filled = GetWindowTextLengthW(Item(IDC_PUB_OWN_PHONE)) > 0;
  EnableWindow(Item(IDC_PUB_OWN_PHONE_TICK), filled);
  Check(Item(IDC_PUB_OWN_PHONE_TICK), filled);
  Compose();
}

void FreeTextPublishWindow::SetAutoResend(bool ticked) {
  Check(Item(IDC_PUB_AUTO), ticked);
  EnableWindow(Item(IDC_PUB_INTERVAL), ticked);
  EnableWindow(Item(IDC_PUB_COUNT), ticked);
  if (ticked) {
    SelectNumber(Item(IDC_PUB_COUNT), 20);
    SelectNumber(Item(IDC_PUB_INTERVAL), 5);
  }
}

void FreeTextPublishWindow::SelectTab(ListingKind kind) {
  if (kind == form_.kind || publishing_) return;
  form_.kind = kind;
  SetWindowTextW(Item(IDC_PUB_PREVIEW), L"");
  Compose();
  RECT strip = {kCargoTabArea.left, kCargoTabArea.top, kVehicleTabArea.right, kCargoTabArea.bottom + 2};
  InvalidateRect(Handle(), &strip, TRUE);
}

void FreeTextPublishWindow::Compose() {
  form_.text = GetWindowTextUtf8(Item(IDC_PUB_PREVIEW));
  form_.contacts = ReadContacts(Handle(), kBoxes, captions_);
  form_.resend.ticked = Checked(Item(IDC_PUB_AUTO));
  form_.resend.intervalMinutes = SelectedNumber(Item(IDC_PUB_INTERVAL));
  form_.resend.count = SelectedNumber(Item(IDC_PUB_COUNT));
}

std::string FreeTextPublishWindow::Text() const { return GetWindowTextUtf8(Item(IDC_PUB_PREVIEW)); }

void FreeTextPublishWindow::Publish() {
  Compose();
  const Publication publication = FreeTextPublication(form_);
  const std::string refusal = PressPublish(Tasks(), app_, mainDbPath_, publication,
                                           {[this](const std::string& text) { ShowMessage(text); },
                                            [this](bool busy, const wchar_t* status) { SetBusy(busy, status); },
                                            [this] { OnAccepted(); }});
  if (refusal == kEmptyTextText || refusal == kBlankTextText) SetFocus(Item(IDC_PUB_PREVIEW));
}

void FreeTextPublishWindow::OnAccepted() {
  playSound_(soundName_);
  SetWindowTextW(Item(IDC_PUB_PREVIEW), L"");
  Compose();
  SetBusy(false, L"发布成功");
  SetFocus(Item(IDC_PUB_PREVIEW));
}

void FreeTextPublishWindow::SetBusy(bool busy, const wchar_t* status) {
  publishing_ = busy;
  EnableWindow(Item(IDOK), !busy);
  SendMessageW(Item(IDC_PUB_PREVIEW), EM_SETREADONLY, busy, 0);
  SetWindowTextW(Item(IDC_PUB_STATUS), status);
}

void FreeTextPublishWindow::ShowMessage(const std::string& text) {
  MessageBoxW(Handle(), Widen(text).c_str(), L"提示", MB_OK | MB_ICONINFORMATION);
}

void RunFreeTextPublishWindow(HWND owner, ClientApp& app, const std::string& mainDbPath,
                              const PublishWindows& windows, const HistoryPick* pick) {
  std::optional<FreeTextCarry> carry;
  std::optional<HistoryPick> picked;
  while (true) {
    FreeTextPublishWindow window(app, mainDbPath, windows, carry ? nullptr : pick, carry);
    const INT_PTR result = window.DoModal(owner);
    if (result == FreeTextPublishWindow::kSwitchTemplate) {
      carry = window.Carry();
      continue;
    }
    picked = window.Picked();
    break;
  }
  if (!picked) return;
  // The row goes to the window that wrote it; window 2 takes it when that
  // window is not there.
  if (!windows.Open(static_cast<int>(picked->releaseType), owner, &*picked))
    RunFreeTextPublishWindow(owner, app, mainDbPath, windows, &*picked);
}

}  // namespace ygz::ui
