/*
 * Composes a cargo or vehicle listing from picked field values and publishes it. The field combos
 * are not typed into: PreTranslateMessage turns presses and keys on them into place or value
 * pickers. A pick goes through ShowField into form_, and Compose rebuilds the preview from form_
 * and the contact and resend section. OnInit fills the form from a carried form, a draft or a
 * history row, then the remembered settings. Publish hands the form to PressPublish, whose
 * callbacks set publishing_, which blocks edits and tab switches. The font button ends with
 * kSwitchTemplate, and RunStructuredPublishWindow reopens the window in the other template with
 * the carried form.
 */
#include "publish/ui/publish_press.h"
#include "publish/ui/structured_publish_window.h"

#include <commctrl.h>

#include "board/ui/board_features.h"
#include "cities/city_directory.h"
#include "cities/ui/place_picker.h"
#include "controls/ui/alert_sound_player.h"
#include "controls/ui/dialog_skin.h"
#include "controls/ui/win_text.h"
#include "publish.h"
#include "publish/draft_box.h"
#include "publish/structured_prefill.h"
#include "publish/ui/mileage_lookup.h"
#include "publish/ui/publish_form_controls.h"
#include "publish/ui/value_pickers.h"
#include "store/settings_tables.h"

namespace ygz::ui {
namespace {

// Placeholder captions: a field shown with chosen false displays one of these, and an empty pick
// puts it back.
constexpr const char* kDestinationText = "目的地";
constexpr const char* kVehicleTypeText = "车型";
constexpr const char* kVehicleTypeAfterText = "车辆类型";
constexpr const char* kGoodsTypeText = "货物类型";
constexpr const char* kQuantityText = "数量";
constexpr const char* kLengthText = "车长";
constexpr const char* kUnitText = "吨";
constexpr const char* kRemarkText = "如‘价高急走’";
// The unit combo's fixed list; ShowField selects the matching entry or inserts a missing one.
constexpr const wchar_t* kUnits[] = {L"吨", L"方", L"件", L"车", L"张", L"公斤"};

// The nine picker fields. OnInit dereferences FieldOf for each of them, so every ID here needs a
// case in FieldOf.
constexpr int kFieldIds[] = {IDC_PUB_START,         IDC_PUB_DESTINATION,  IDC_PUB_GOODS_TYPE,
                             IDC_PUB_QUANTITY,      IDC_PUB_UNIT,         IDC_PUB_VEHICLE_COUNT,
                             IDC_PUB_VEHICLE_LENGTH, IDC_PUB_VEHICLE_TYPE, IDC_PUB_REMARK};
// Controls that MoveRows shifts together, labels included, so each row moves as one.
constexpr int kVehicleRow[] = {IDC_PUB_VEHICLE_COUNT, IDC_PUB_VEHICLE_LENGTH, IDC_PUB_VEHICLE_TYPE,
                               IDC_PUB_METRE_LABEL, IDC_PUB_CAR_LABEL, IDC_PUB_COUNT_LABEL};
constexpr int kGoodsRow[] = {IDC_PUB_GOODS_TYPE, IDC_PUB_QUANTITY, IDC_PUB_UNIT, IDC_PUB_GOODS_LABEL};

}  // namespace

// Function-local static with process lifetime; the constructor picks the big or normal template
// from it, and the font button flips it before the window ends.
bool& BigFontFlag() {
  static bool flag = false;
  return flag;
}

// choices_ calls Compose on its changes, so contact and resend ticks refresh the preview.
StructuredPublishWindow::StructuredPublishWindow(ClientApp& app, std::string mainDbPath,
                                                 std::optional<StructuredCarry> carry, const PublishWindows* windows,
                                                 std::optional<HistoryPick> prefill)
    : DialogBase(BigFontFlag() ? IDD_PUBLISH_STRUCTURED_BIG : IDD_PUBLISH_STRUCTURED),
      app_(app),
      mainDbPath_(std::move(mainDbPath)),
      playSound_([](std::string_view name) { PlayAlertSound(name); }),
      incoming_(std::move(carry)),
      windows_(windows),
      choices_(kPublishFormSectionIds, [this] { Compose(); }),
      prefill_(std::move(prefill)) {}

StructuredPublishWindow::~StructuredPublishWindow() { DestroyWindowNow(); }

INT_PTR StructuredPublishWindow::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit();
      SetFocus(Item(IDOK));
      // FALSE because focus was set explicitly; TRUE would let the dialog manager move it to the
      // first control.
      return FALSE;
    case WM_COMMAND:
      OnCommand(LOWORD(wparam), HIWORD(wparam));
      return TRUE;
    case WM_DRAWITEM:
      return DrawDialogCaption(lparam, IDC_PUB_BAND, IDC_PUB_CLOSE, L"发布信息") ? TRUE : FALSE;
    case WM_PAINT:
      PaintListingTabs(Handle(), tabFont_.Get(), form_.kind);
      return TRUE;
    case WM_LBUTTONDOWN:
      // A press on a tab switches the listing kind; any other press returns FALSE.
      if (const auto tab = ListingTabAt(lparam)) {
        SelectTab(*tab);
        return TRUE;
      }
      return FALSE;  // the skin lets the background move the window
  }
  return FALSE;
}

// Returning true swallows the message, so the combo never opens its own list. While publishing_,
// presses and keys pass through to the controls.
bool StructuredPublishWindow::PreTranslateMessage(MSG& msg) {
  // A press on a field opens its picker instead of the combo's own list
  // (the fields are lists of their past values that the user cannot type into).
  if (msg.message == WM_LBUTTONDOWN && !publishing_) {
    const int field = FieldAt(msg.hwnd);
    if (field != 0) {
      ChooseField(field);
      return true;
    }
  }
  // From the keyboard: Space, F4 or the down arrow on a field opens its picker.
  if (msg.message == WM_KEYDOWN && !publishing_ &&
      (msg.wParam == VK_SPACE || msg.wParam == VK_F4 || msg.wParam == VK_DOWN)) {
    const int field = FieldAt(msg.hwnd);
    if (field != 0) {
      ChooseField(field);
      return true;
    }
  }
  // Alt+Down arrives as WM_SYSKEYDOWN and would otherwise open the combo's list.
  if (msg.message == WM_SYSKEYDOWN && msg.wParam == VK_DOWN && FieldAt(msg.hwnd) != 0 && !publishing_) {
    ChooseField(FieldAt(msg.hwnd));
    return true;
  }
  if (const auto answer = choices_.OwnPhoneKeyAnswer(msg)) return *answer;
  return DialogBase::PreTranslateMessage(msg);
}

// Walks from the target window, such as a combo's inner edit, up to the dialog. It returns a field
// ID only for an ancestor that is a direct child of the dialog, and 0 otherwise.
int StructuredPublishWindow::FieldAt(HWND window) const {
  for (HWND w = window; w && w != Handle(); w = GetParent(w)) {
    const int id = GetDlgCtrlID(w);
    for (int field : kFieldIds) {
      if (id == field && GetParent(w) == Handle()) return field;
    }
  }
  return 0;
}

void StructuredPublishWindow::OnInit() {
  SetWindowTextW(Handle(), L"发布信息");
  EnableLinkedButtons(Handle(), windows_, IDC_PUB_HISTORY);
  SetWindowTextW(Item(IDC_PUB_FONT), BigFontFlag() ? L"小字体" : L"大字体");
  if (BigFontFlag()) SetWindowTextW(Item(IDOK), L"确认发布");
  ShowWindow(Item(IDC_PUB_COUNT_LABEL), BigFontFlag() ? SW_SHOW : SW_HIDE);
  FillList(Item(IDC_PUB_UNIT), kUnits, std::size(kUnits));
  choices_.Init(Handle());

  tabFont_.Reset(CreateTabFont());

  // The two row tops, for exchanging the rows on the vehicle tab.
  auto topOf = [this](int id) {
    RECT r{};
    GetWindowRect(Item(id), &r);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&r), 2);
    return static_cast<int>(r.top);
  };
  vehicleRowTop_ = topOf(IDC_PUB_VEHICLE_COUNT);
  goodsRowTop_ = topOf(IDC_PUB_GOODS_TYPE);

  const UserSessionData session = app_.Session().Snapshot();
  // A template switch: rows are moved to the carried kind and each field is shown from the copied
  // form_.
  if (incoming_) {
    MoveRows(incoming_->form.kind);
    form_ = incoming_->form;
    destinationSelection_ = incoming_->destinationSelection;
    for (int id : kFieldIds) ShowField(id, *FieldOf(id));
    SetWindowTextUtf8(Item(IDC_PUB_MILEAGE), form_.mileage);
  } else {
    // A fresh window: cargo with reset fields, the vehicle type showing kVehicleTypeText rather
    // than the reset placeholder.
    form_.kind = ListingKind::Cargo;
    ResetFields();
    ShowField(IDC_PUB_VEHICLE_TYPE, {kVehicleTypeText, false});
    form_.vehicleType.text = kVehicleTypeText;
  }

  // Captions from the session; a box without one is left as the form has
  // it (hidden or shown) and cannot be ticked.
  const ContactChoice captions = SessionCaptions(session);
  const std::pair<int, const TickedText*> boxes[] = {{IDC_PUB_COMPANY, &captions.company},
                                                     {IDC_PUB_TRUE_NAME, &captions.trueName},
                                                     {IDC_PUB_MOBILE, &captions.mobile},
                                                     {IDC_PUB_PHONE1, &captions.phone1},
                                                     {IDC_PUB_PHONE2, &captions.phone2}};
  for (const auto& [id, box] : boxes) {
    SetWindowTextUtf8(Item(id), box->caption);
    // A box with an empty caption keeps the template's visibility.
    if (!box->caption.empty()) ShowWindow(Item(id), SW_SHOW);
  }
  FitContactBoxes(Handle(), kPublishFormSectionIds.contacts);
  form_.contacts = captions;

  // A draft is restored only with no carried form and no listing prefill. The prefill comes after
  // ApplyRemembered, so its resend settings replace the remembered ones.
  if (!incoming_ && !(prefill_ && prefill_->IsListing())) RestoreDraft();
  ApplyRemembered();
  if (prefill_ && !incoming_ && prefill_->IsListing()) ApplyPrefill(*prefill_);
  choices_.EnableOwnPhoneTick();
  // Composed once all sources are applied, so the preview shows the final form.
  Compose();
  ApplyRoundedRegion(Handle());
}

// Both combos start at their first entry; if the settings table cannot be opened or is empty, that
// and the empty sound name stay.
void StructuredPublishWindow::ApplyRemembered() {
  SendMessageW(Item(IDC_PUB_INTERVAL), CB_SETCURSEL, 0, 0);
  SendMessageW(Item(IDC_PUB_COUNT), CB_SETCURSEL, 0, 0);
  SystemSetTable settings;
  if (!settings.Open(mainDbPath_) || settings.IsEOF()) return;
  if (settings.releaseInfoVoiceprompts != "0") soundName_ = settings.releaseInfoVoiceprompts;
  if (choices_.ShowRemembered(settings)) SetWindowTextW(Item(IDC_PUB_STATUS), kRememberedResendText);
}

void StructuredPublishWindow::OnCommand(int id, int code) {
  // The contact and resend section sees each command first; a command it handles stops here.
  if (choices_.OnCommand(id, code)) return;
  switch (id) {
    case IDOK:
      if (!publishing_) Publish();
      break;
    case IDCANCEL:
    case IDC_PUB_CLOSE:
      End(IDCANCEL);
      break;
    case IDC_PUB_MILEAGE_CALC:
      CalculateMileage();
      break;
    case IDC_PUB_FONT:
      if (publishing_) break;  // the form on its way is not carried to be sent again
      BigFontFlag() = !BigFontFlag();
      // The ticks are read before the form is carried, so they go to the next template too.
      ReadChoices();
      carry_ = {form_, destinationSelection_};
      End(kSwitchTemplate);
      break;
    case IDC_PUB_HISTORY:
      if (publishing_) break;
      if (windows_ && windows_->HasHistory()) ChooseHistory();
      break;
    case IDC_PUB_REPUBLISH:
      OpenRepublishing(windows_, Handle());
      break;
  }
}

// Only listing picks are taken; the runner reads taken_ after End(IDCANCEL) and opens the row's
// window.
void StructuredPublishWindow::ChooseHistory() {
  std::optional<HistoryPick> pick = windows_->ChooseFromHistory(Handle());
  if (!pick || !pick->IsListing()) return;
  taken_ = std::move(pick);
  End(IDCANCEL);
}

void StructuredPublishWindow::ApplyPrefill(const HistoryPick& pick) {
  const StructuredForm taken = StructuredFormFromPick(pick);
  form_.kind = taken.kind;
  MoveRows(taken.kind);
  // Reset first, so a field the pick did not choose keeps its placeholder.
  ResetFields();
  const std::pair<int, const FormField*> fields[] = {
      {IDC_PUB_START, &taken.start},           {IDC_PUB_DESTINATION, &taken.destination},
      {IDC_PUB_GOODS_TYPE, &taken.goodsType},   {IDC_PUB_QUANTITY, &taken.quantity},
      {IDC_PUB_UNIT, &taken.unit},              {IDC_PUB_VEHICLE_COUNT, &taken.vehicleCount},
      {IDC_PUB_VEHICLE_LENGTH, &taken.vehicleLength}, {IDC_PUB_VEHICLE_TYPE, &taken.vehicleType},
      {IDC_PUB_REMARK, &taken.remark}};
  for (const auto& [id, field] : fields) {
    if (field->chosen) ShowField(id, *field);
  }
  form_.destinationCodes.clear();  // looked up from the names when published
  // True keeps the destination picker from preloading an old selection.
  freshDestination_ = true;
  SetWindowTextUtf8(Item(IDC_PUB_MILEAGE), taken.mileage);
  // The boxes that carried the row's contacts and phones, where the
  // session still has that caption.
  const std::pair<int, const TickedText*> boxes[] = {{IDC_PUB_COMPANY, &taken.contacts.company},
                                                      {IDC_PUB_TRUE_NAME, &taken.contacts.trueName},
                                                      {IDC_PUB_MOBILE, &taken.contacts.mobile},
                                                      {IDC_PUB_PHONE1, &taken.contacts.phone1},
                                                      {IDC_PUB_PHONE2, &taken.contacts.phone2}};
  // A box is ticked only if its current caption equals the pick's; for example, a phone changed
  // since the row was published stays unticked.
  for (const auto& [id, box] : boxes)
    Check(Item(id), box->ticked && GetWindowTextUtf8(Item(id)) == box->caption);
  SetWindowTextUtf8(Item(IDC_PUB_OWN_PHONE), taken.contacts.ownPhone.caption);
  Check(Item(IDC_PUB_OWN_PHONE_TICK), taken.contacts.ownPhone.ticked);
  choices_.ShowAutoResend(taken.resend.ticked, taken.resend.count, taken.resend.intervalMinutes);
}

void StructuredPublishWindow::RestoreDraft() {
  const auto userId = static_cast<std::int64_t>(app_.Session().Snapshot().userID);
  const std::optional<Draft> draft = DraftToRestore(mainDbPath_, userId, 1);
  if (!draft) return;
  // A draft with fabufangsi 1 is a vehicle listing and any other value is cargo; only start and
  // destination are restored as fields, and the text is kept whole.
  const ListingKind kind = draft->fabufangsi == 1 ? ListingKind::Vehicle : ListingKind::Cargo;
  form_.kind = kind;
  MoveRows(kind);
  ResetFields();
  if (!draft->fromplace.empty()) ShowField(IDC_PUB_START, {draft->fromplace, true});
  if (!draft->toplace.empty()) ShowField(IDC_PUB_DESTINATION, {draft->toplace, true});
  form_.destinationCodes.clear();  // looked up from the names when published
  form_.restoredText = draft->content;
  form_.draftRowId = draft->rowId;
  SetWindowTextW(Item(IDC_PUB_STATUS), kDraftRestoredStatus);
}

// Maps a field ID to its member of form_, or nullptr for any other ID.
FormField* StructuredPublishWindow::FieldOf(int id) {
  switch (id) {
    case IDC_PUB_START: return &form_.start;
    case IDC_PUB_DESTINATION: return &form_.destination;
    case IDC_PUB_GOODS_TYPE: return &form_.goodsType;
    case IDC_PUB_QUANTITY: return &form_.quantity;
    case IDC_PUB_UNIT: return &form_.unit;
    case IDC_PUB_VEHICLE_COUNT: return &form_.vehicleCount;
    case IDC_PUB_VEHICLE_LENGTH: return &form_.vehicleLength;
    case IDC_PUB_VEHICLE_TYPE: return &form_.vehicleType;
    case IDC_PUB_REMARK: return &form_.remark;
  }
  return nullptr;
}

// Value combos get each shown value inserted at the top and selected, so their list grows with
// each value; the unit combo reuses a matching entry. Then the field is copied into form_.
void StructuredPublishWindow::ShowField(int id, const FormField& field) {
  HWND combo = Item(id);
  if (id == IDC_PUB_UNIT) {
    // The unit list holds the units; the shown one is selected.
    const std::wstring text = Widen(field.text);
    auto index = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    if (index == CB_ERR) index = SendMessageW(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  } else {
    SendMessageW(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(Widen(field.text).c_str()));
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
  }
  *FieldOf(id) = field;
}

void StructuredPublishWindow::SetDestination(FormField field, std::string codes) {
  ShowField(IDC_PUB_DESTINATION, field);
  form_.destinationCodes = std::move(codes);
}

// Start becomes the session city's name as chosen; every other field gets its placeholder, and
// restoredText is cleared so the preview comes from the fields.
void StructuredPublishWindow::ResetFields() {
  const UserSessionData session = app_.Session().Snapshot();
  form_.restoredText.clear();
  ShowField(IDC_PUB_START, {CityNameForCode(mainDbPath_, session.cityID), true});
  SetDestination({kDestinationText, false}, {});
  destinationSelection_.clear();
  ShowField(IDC_PUB_VEHICLE_COUNT, {kQuantityText, false});
  ShowField(IDC_PUB_VEHICLE_LENGTH, {kLengthText, false});
  ShowField(IDC_PUB_VEHICLE_TYPE, {kVehicleTypeAfterText, false});
  ShowField(IDC_PUB_GOODS_TYPE, {kGoodsTypeText, false});
  ShowField(IDC_PUB_QUANTITY, {kQuantityText, false});
  ShowField(IDC_PUB_UNIT, {kUnitText, false});
  ShowField(IDC_PUB_REMARK, {kRemarkText, false});
}

// rowsSwapped_ makes repeated calls harmless. For example, with the vehicle row at 100 and the
// goods row at 130, the shift is 30: on the vehicle tab the vehicle row moves to 130 and the goods
// row to 100, and switching back reverses this.
void StructuredPublishWindow::MoveRows(ListingKind kind) {
  const bool swap = kind == ListingKind::Vehicle;
  if (swap == rowsSwapped_) return;
  // On the vehicle tab the vehicle row follows "有" and the goods row "求".
  const int shift = goodsRowTop_ - vehicleRowTop_;
  auto move = [this](int id, int by) {
    RECT r{};
    GetWindowRect(Item(id), &r);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&r), 2);
    SetWindowPos(Item(id), nullptr, r.left, r.top + by, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  };
  for (int id : kVehicleRow) move(id, swap ? shift : -shift);
  for (int id : kGoodsRow) move(id, swap ? -shift : shift);
  rowsSwapped_ = swap;
}

void StructuredPublishWindow::SelectTab(ListingKind kind) {
  // Ignored for the current kind and while publishing.
  if (kind == form_.kind || publishing_) return;
  form_.kind = kind;
  form_.draftRowId = 0;  // a draft of the other kind stays in the draft box
  MoveRows(kind);
  ResetFields();
  ShowField(IDC_PUB_VEHICLE_TYPE, {kVehicleTypeText, false});
  Compose();
  // The moved rows leave their old places behind: repaint the whole form.
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void StructuredPublishWindow::ApplyValuePick(int fieldId, const std::string& result) {
  static const std::pair<int, const char*> kPlaceholders[] = {
      {IDC_PUB_VEHICLE_TYPE, kVehicleTypeAfterText}, {IDC_PUB_GOODS_TYPE, kGoodsTypeText},
      {IDC_PUB_REMARK, kRemarkText},                 {IDC_PUB_QUANTITY, kQuantityText},
      {IDC_PUB_VEHICLE_COUNT, kQuantityText},        {IDC_PUB_VEHICLE_LENGTH, kLengthText},
      {IDC_PUB_UNIT, kUnitText}};
  // Start and destination are not in the table, so their values are ignored here.
  for (const auto& [id, placeholder] : kPlaceholders) {
    if (id != fieldId) continue;
    form_.restoredText.clear();
    ShowField(id, result.empty() ? FormField{placeholder, false} : FormField{result, true});
    Compose();
    return;
  }
}

void StructuredPublishWindow::ApplyPlacePick(int fieldId, const std::optional<PlacePick>& pick) {
  if (!pick) return;
  // A cancelled picker changes nothing. Any OK clears the mileage, even an empty pick, and an
  // empty start pick leaves the start as it was.
  form_.restoredText.clear();
  // The distance was the route's before this change.
  SetWindowTextW(Item(IDC_PUB_MILEAGE), L"");
  form_.mileage.clear();
  if (fieldId == IDC_PUB_START) {
    if (!pick->Empty()) ShowField(IDC_PUB_START, {pick->NamesText(), true});
  } else if (fieldId == IDC_PUB_DESTINATION) {
    if (pick->Empty()) {
      SetDestination({kDestinationText, false}, {});
      destinationSelection_.clear();
    } else {
      SetDestination({pick->NamesText(), true}, pick->CodesText());
      destinationSelection_ = pick->places;
    }
    // From now on the destination picker opens with this selection preloaded.
    freshDestination_ = false;
  }
  Compose();
}

void StructuredPublishWindow::ChooseField(int fieldId) {
  RECT field{};
  GetWindowRect(Item(fieldId), &field);
  if (fieldId == IDC_PUB_START || fieldId == IDC_PUB_DESTINATION) {
    RECT start{};
    GetWindowRect(Item(IDC_PUB_START), &start);
    PlacePickerOptions options;
    options.kind = ChooserKind::Place;
    options.single = fieldId == IDC_PUB_START;
    // Both place pickers are anchored 100 pixels left of the start combo; only the start picker is
    // single-choice.
    options.anchor = RECT{start.left - 100, start.top, start.right - 100, start.bottom};
    if (fieldId == IDC_PUB_DESTINATION && !freshDestination_) options.preload = destinationSelection_;
    ApplyPlacePick(fieldId, PickPlaces(Handle(), mainDbPath_, options));
    return;
  }
  static const std::pair<int, PickerMode> kModes[] = {
      {IDC_PUB_VEHICLE_TYPE, PickerMode::VehicleType},    {IDC_PUB_GOODS_TYPE, PickerMode::GoodsType},
      {IDC_PUB_REMARK, PickerMode::Remark},               {IDC_PUB_QUANTITY, PickerMode::Quantity},
      {IDC_PUB_VEHICLE_COUNT, PickerMode::VehicleCount},  {IDC_PUB_VEHICLE_LENGTH, PickerMode::VehicleLength},
      {IDC_PUB_UNIT, PickerMode::Unit}};
  for (const auto& [id, mode] : kModes) {
    if (id != fieldId) continue;
    // Value pickers open 160 pixels left of their field, except the remark picker; the width stays
    // the field's.
    const int left = mode == PickerMode::Remark ? field.left : field.left - 160;
    if (const auto result =
            PickValue(Handle(), mainDbPath_, mode, RECT{left, field.top, left + field.right - field.left, field.bottom}))
      ApplyValuePick(id, *result);
    return;
  }
}

void StructuredPublishWindow::ReadChoices() {
  form_.contacts = choices_.Contacts(form_.contacts);
  form_.resend = choices_.Resend();
}

// Reads the ticks first, so the preview matches the section's current state.
void StructuredPublishWindow::Compose() {
  ReadChoices();
  SetWindowTextUtf8(Item(IDC_PUB_PREVIEW), ComposeStructured(form_).preview);
}

std::string StructuredPublishWindow::PreviewText() const { return GetWindowTextUtf8(Item(IDC_PUB_PREVIEW)); }

void StructuredPublishWindow::Publish() {
  // The next destination pick starts empty, as it does after a history prefill.
  freshDestination_ = true;
  Compose();
  const Publication publication = StructuredPublication(form_);
  PressPublish(Tasks(), app_, mainDbPath_, publication,
               {[this](const std::string& text) { ShowMessage(text); },
                [this](bool busy, const wchar_t* status) { SetBusy(busy, status); }, [this] { OnAccepted(); },
                [this](const AutoResend& resend) { ConfirmRepublishing(windows_, Handle(), resend); }});
}

// SetBusy(false) re-enables OK; mileage is cleared only on the vehicle tab.
void StructuredPublishWindow::OnAccepted() {
  playSound_(soundName_);
  form_.draftRowId = 0;
  ResetFields();
  if (form_.kind == ListingKind::Vehicle) SetWindowTextW(Item(IDC_PUB_MILEAGE), L"");
  Compose();
  SetBusy(false, L"发布成功");
}

void StructuredPublishWindow::SetBusy(bool busy, const wchar_t* status) {
  publishing_ = busy;
  EnableWindow(Item(IDOK), !busy);
  SetWindowTextW(Item(IDC_PUB_STATUS), status);
}

void StructuredPublishWindow::CalculateMileage() {
  // Passes its own control IDs, so the lookup reads the places and writes the distance itself.
  LookUpMileage(Tasks(), Handle(), app_, mainDbPath_,
                {IDC_PUB_START, IDC_PUB_DESTINATION, IDC_PUB_MILEAGE_CALC, IDC_PUB_MILEAGE});
}

void StructuredPublishWindow::ShowMessage(const std::string& text) { ShowPublishMessage(Handle(), text); }

void RunStructuredPublishWindow(HWND owner, ClientApp& app, const std::string& mainDbPath,
                                const PublishWindows* windows, const HistoryPick* prefill) {
  std::optional<StructuredCarry> carry;
  std::optional<HistoryPick> taken;
  // Each switch builds a new window from the last carry; the loop ends at the first end other than
  // kSwitchTemplate.
  while (true) {
    StructuredPublishWindow window(app, mainDbPath, carry, windows,
                                   prefill ? std::optional<HistoryPick>(*prefill) : std::nullopt);
    prefill = nullptr;  // a template switch carries the form instead
    if (window.DoModal(owner) != StructuredPublishWindow::kSwitchTemplate) {
      taken = window.Taken();
      break;
    }
    carry = window.Carry();
  }
  // A taken history row opens the window of its release type, with the row as its prefill.
  if (taken && windows) windows->Open(static_cast<int>(taken->releaseType), owner, &*taken);
}

}  // namespace ygz::ui
