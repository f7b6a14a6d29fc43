/*
 * Runs the free-text publishing dialog: one edit holds the whole listing text, and the shared
 * contact and resend section supplies the contacts and resend choice. Compose copies all three
 * into form_ whenever the section changes and before publishing. On opening, the text comes from a
 * carry left by a font switch or a picked history row, or else from a restored draft, and
 * remembered settings are applied after that. Publish hands form_ to PressPublish, which calls
 * back through ShowMessage, SetBusy, OnAccepted and the republishing confirmation.
 * RunFreeTextPublishWindow reopens the dialog after a font switch and, after a history pick, hands
 * the row to the window that wrote it.
 */
#include "publish/ui/publish_press.h"
#include "publish/ui/free_text_publish_window.h"

#include "board/ui/board_features.h"
#include "controls/ui/alert_sound_player.h"
#include "controls/ui/dialog_skin.h"
#include "controls/ui/win_text.h"
#include "publish/draft_box.h"
#include "publish/publish_request.h"
#include "publish/ui/publish_form_controls.h"
#include "publish/ui/structured_publish_window.h"
#include "publish_text.h"
#include "store/settings_tables.h"

namespace ygz::ui {

FreeTextPublishWindow::FreeTextPublishWindow(ClientApp& app, std::string mainDbPath, const PublishWindows& windows,
                                             const HistoryPick* pick, std::optional<FreeTextCarry> carry)
    : DialogBase(BigFontFlag() ? IDD_PUBLISH_FREE_TEXT_BIG : IDD_PUBLISH_FREE_TEXT),
      app_(app),
      mainDbPath_(std::move(mainDbPath)),
      windows_(windows),
      choices_(kPublishFormSectionIds, [this] { Compose(); }),
      incomingCarry_(std::move(carry)),
      playSound_([](std::string_view name) { PlayAlertSound(name); }) {
  // The pick is copied, so the caller's pointer need not outlive the constructor.
  if (pick) incomingPick_ = *pick;
}

FreeTextPublishWindow::~FreeTextPublishWindow() {
  keyboard_.reset();
  DestroyWindowNow();
}

void FreeTextPublishWindow::ShowWordKeyboard() { ui::ShowWordKeyboard(keyboard_, Handle(), Item(IDC_PUB_PREVIEW)); }

INT_PTR FreeTextPublishWindow::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit();
      SetFocus(Item(IDC_PUB_PREVIEW));
      // FALSE keeps the focus set by hand; TRUE would let the dialog manager move it.
      return FALSE;
    case WM_COMMAND:
      OnCommand(LOWORD(wparam), HIWORD(wparam));
      // Every command is reported as handled, whether or not any branch took it.
      return TRUE;
    case WM_DRAWITEM:
      return DrawDialogCaption(lparam, IDC_PUB_BAND, IDC_PUB_CLOSE, L"发布信息") ? TRUE : FALSE;
    case WM_PAINT:
      PaintListingTabs(Handle(), tabFont_.Get(), form_.kind);
      return TRUE;
    case WM_LBUTTONDOWN:
      if (const auto tab = ListingTabAt(lparam)) {
        SelectTab(*tab);
        return TRUE;
      }
      return FALSE;  // the skin lets the background move the window
  }
  return FALSE;
}

bool FreeTextPublishWindow::PreTranslateMessage(MSG& msg) {
  // Enter in the text publishes (once: the default button does not see it
  // too) and never puts a line break into the text.
  if (msg.hwnd == Item(IDC_PUB_PREVIEW) && msg.wParam == VK_RETURN &&
      (msg.message == WM_KEYDOWN || msg.message == WM_CHAR)) {
    // The key press publishes and the character after it is swallowed as well; while publishing,
    // Enter does nothing.
    if (msg.message == WM_KEYDOWN && !publishing_) Publish();
    return true;
  }
  // The section decides the own phone's keys; every other message goes to the base class.
  if (const auto answer = choices_.OwnPhoneKeyAnswer(msg)) return *answer;
  return DialogBase::PreTranslateMessage(msg);
}

void FreeTextPublishWindow::OnInit() {
  SetWindowTextW(Handle(), L"发布信息");
  EnableLinkedButtons(Handle(), &windows_, IDC_PUB_HISTORY);
  SetWindowTextW(Item(IDC_PUB_FONT), BigFontFlag() ? L"小字体" : L"大字体");
  if (BigFontFlag()) SetWindowTextW(Item(IDOK), L"确认发布");
  choices_.Init(Handle());
  tabFont_.Reset(CreateTabFont());

  captions_ = SessionCaptions(app_.Session().Snapshot());
  ShowContactCaptions(Handle(), kPublishFormSectionIds.contacts, captions_);
  std::string text;
  // A listing pick, when there is one, overrides the carry's kind and text below.
  if (incomingCarry_) {
    form_.kind = incomingCarry_->kind;
    form_.draftRowId = incomingCarry_->draftRowId;
    text = incomingCarry_->text;
  }
  if (incomingPick_ && incomingPick_->IsListing()) {
    TakePick(*incomingPick_);
    // The history row's content goes into the edit with its break tags removed.
    text = WithoutBreakTags(incomingPick_->Content);
  } else if (!incomingCarry_) {
    const auto userId = static_cast<std::int64_t>(app_.Session().Snapshot().userID);
    // A draft is restored only when there is neither a listing pick nor a carry.
    if (const std::optional<Draft> draft = DraftToRestore(mainDbPath_, userId, 2)) {
      form_.kind = draft->fabufangsi == 1 ? ListingKind::Vehicle : ListingKind::Cargo;
      form_.draftRowId = draft->rowId;
      text = draft->content;
      SetWindowTextW(Item(IDC_PUB_STATUS), kDraftRestoredStatus);
    }
  }
  // When the settings table has a row, this runs after TakePick, so the remembered ticks, typed
  // phone and resend choice replace those of the pick.
  ApplyRemembered();
  choices_.EnableOwnPhoneTick();
  // Setting the text raises EN_CHANGE, so the loaded text is cleaned as typed text would be; the
  // caret then goes to its end.
  SetWindowTextUtf8(Item(IDC_PUB_PREVIEW), text);
  const int end = GetWindowTextLengthW(Item(IDC_PUB_PREVIEW));
  SendMessageW(Item(IDC_PUB_PREVIEW), EM_SETSEL, static_cast<WPARAM>(end), end);
  Compose();
  ApplyRoundedRegion(Handle());
}

void FreeTextPublishWindow::TakePick(const HistoryPick& pick) {
  form_.kind = pick.MsgType == 1 ? ListingKind::Vehicle : ListingKind::Cargo;
  choices_.TickFromPick(pick);
  choices_.ShowAutoResend(pick.isAutoRelease == 1, pick.AutoReleaseCount, pick.AutoReleaseTime);
}

void FreeTextPublishWindow::ApplyRemembered() {
  SystemSetTable settings;
  if (!settings.Open(mainDbPath_) || settings.IsEOF()) return;
  // A value of "0" leaves soundName_ as it was.
  if (settings.releaseInfoVoiceprompts != "0") soundName_ = settings.releaseInfoVoiceprompts;
  if (choices_.ShowRemembered(settings)) SetWindowTextW(Item(IDC_PUB_STATUS), kRememberedResendText);
  // When resend is not remembered, the lists are emptied as well as unticked.
  if (settings.CheckisAutoRelease != 1) choices_.ClearAutoResend();
}

void FreeTextPublishWindow::OnCommand(int id, int code) {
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
    case IDC_PUB_PREVIEW:
      if (code == EN_CHANGE) OnTextChanged();
      break;
    case IDC_PUB_FONT:
      if (publishing_) break;
      // The flag chooses the template for every window that reads it. The state goes into the
      // carry, and kSwitchTemplate makes RunFreeTextPublishWindow reopen the dialog with it.
      BigFontFlag() = !BigFontFlag();
      Compose();
      carry_ = {form_.kind, form_.text, form_.draftRowId};
      End(kSwitchTemplate);
      break;
    case IDC_PUB_HISTORY:
      if (publishing_) break;
      // Without a history the button does nothing; a pick closes the dialog, and
      // RunFreeTextPublishWindow routes the row.
      if (!windows_.HasHistory()) break;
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

void FreeTextPublishWindow::OnTextChanged() {
  // A pasted text loses its control characters at once, as the user sees.
  HWND edit = Item(IDC_PUB_PREVIEW);
  const std::string text = GetWindowTextUtf8(edit);
  const std::string clean = CleanTypedText(text);
  if (clean == text) return;
  DWORD caret = 0;
  SendMessageW(edit, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caret));
  const std::wstring before = Widen(text).substr(0, caret);
  // The caret is moved back by the characters removed before it. If "a", a control character, "b"
  // stand before a caret at 3, the part before it cleans to "ab" and the caret goes to 2;
  // positions are counted in UTF-16 units, as the edit counts them.
  const std::size_t newCaret = Widen(CleanTypedText(Narrow(before))).size();
  SetWindowTextUtf8(edit, clean);
  SendMessageW(edit, EM_SETSEL, newCaret, static_cast<LPARAM>(newCaret));
}

void FreeTextPublishWindow::SelectTab(ListingKind kind) {
  if (kind == form_.kind || publishing_) return;
  form_.kind = kind;
  form_.draftRowId = 0;  // its text goes; the draft stays in the draft box
  SetWindowTextW(Item(IDC_PUB_PREVIEW), L"");
  Compose();
  // The rectangle spans both tabs and two pixels below them, so both repaint.
  RECT strip = {kCargoTabArea.left, kCargoTabArea.top, kVehicleTabArea.right, kCargoTabArea.bottom + 2};
  InvalidateRect(Handle(), &strip, TRUE);
}

void FreeTextPublishWindow::Compose() {
  form_.text = GetWindowTextUtf8(Item(IDC_PUB_PREVIEW));
  form_.contacts = choices_.Contacts(captions_);
  form_.resend = choices_.Resend();
}

std::string FreeTextPublishWindow::Text() const { return GetWindowTextUtf8(Item(IDC_PUB_PREVIEW)); }

void FreeTextPublishWindow::Publish() {
  Compose();
  const Publication publication = FreeTextPublication(form_);
  // PressPublish returns the refusal text, or an empty one when the publication went ahead.
  const std::string refusal = PressPublish(Tasks(), app_, mainDbPath_, publication,
                                           {[this](const std::string& text) { ShowMessage(text); },
                                            [this](bool busy, const wchar_t* status) { SetBusy(busy, status); },
                                            [this] { OnAccepted(); },
                                            [this](const AutoResend& resend) {
                                              ConfirmRepublishing(&windows_, Handle(), resend);
                                            }});
  // Only the empty-text and blank-text refusals put the focus back into the text.
  if (refusal == kEmptyTextText || refusal == kBlankTextText) SetFocus(Item(IDC_PUB_PREVIEW));
}

void FreeTextPublishWindow::OnAccepted() {
  playSound_(soundName_);
  // After acceptance the draft id is dropped and the text cleared, so the next publication starts
  // anew.
  form_.draftRowId = 0;
  SetWindowTextW(Item(IDC_PUB_PREVIEW), L"");
  Compose();
  SetBusy(false, L"发布成功");
  SetFocus(Item(IDC_PUB_PREVIEW));
}

void FreeTextPublishWindow::SetBusy(bool busy, const wchar_t* status) {
  publishing_ = busy;
  EnableWindow(Item(IDOK), !busy);
  // The text is read-only while sending, so it cannot change before the outcome.
  SendMessageW(Item(IDC_PUB_PREVIEW), EM_SETREADONLY, busy, 0);
  SetWindowTextW(Item(IDC_PUB_STATUS), status);
}

void FreeTextPublishWindow::ShowMessage(const std::string& text) { ShowPublishMessage(Handle(), text); }

void RunFreeTextPublishWindow(HWND owner, ClientApp& app, const std::string& mainDbPath,
                              const PublishWindows& windows, const HistoryPick* pick) {
  std::optional<FreeTextCarry> carry;
  std::optional<HistoryPick> picked;
  while (true) {
    // The pick is used only on first opening; after a font switch the carry brings the state.
    FreeTextPublishWindow window(app, mainDbPath, windows, carry ? nullptr : pick, carry);
    const INT_PTR result = window.DoModal(owner);
    if (result == FreeTextPublishWindow::kSwitchTemplate) {
      carry = window.Carry();
      continue;
    }
    picked = window.Picked();
    break;
  }
  // The row goes to the window its releaseType names; when Open returns false, this window opens
  // again with the row.
  if (!picked) return;
  // The row goes to the window that wrote it; window 2 takes it when that
  // window is not there.
  if (!windows.Open(static_cast<int>(picked->releaseType), owner, &*picked))
    RunFreeTextPublishWindow(owner, app, mainDbPath, windows, &*picked);
}

}  // namespace ygz::ui
