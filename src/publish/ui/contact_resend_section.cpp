/*
 * Drives the contact ticks, the typed own phone and the auto-resend controls of a publishing
 * dialog, finding each control by the id set given at construction. Init must run first, since
 * every other method reaches controls through the dialog handle it stores. OnCommand and
 * OnOwnPhoneChanged keep the own-phone tick tied to whether a phone is typed, and call the changed
 * callback so the owner recomposes. The Show and Tick methods set the controls from settings or a
 * history row; Contacts and Resend read them back.
 */
#include "publish/ui/contact_resend_section.h"

#include <string>

#include "controls/ui/win_text.h"
#include "publish/own_phone_filter.h"
#include "store/settings_tables.h"

namespace ygz::ui {

void ContactResendSection::Init(HWND dialog) {
  dialog_ = dialog;
  FillIntervalList(Item(ids_.interval));
  FillCountList(Item(ids_.count));
  // The typed own phone holds at most 20 characters.
  SendMessageW(Item(ids_.contacts.ownPhone), EM_LIMITTEXT, 20, 0);
}

bool ContactResendSection::OnCommand(int id, int code) {
  const ContactBoxIds& c = ids_.contacts;
  // A click on one of the five caption boxes only tells the owner to recompose.
  if (id == c.company || id == c.trueName || id == c.mobile || id == c.phone1 || id == c.phone2) {
    if (code == BN_CLICKED) changed_();
  } else if (id == c.ownPhoneTick) {
    // Other notifications from this tick are still claimed as handled.
    if (code != BN_CLICKED) return true;
    // The tick is toggled here: it becomes set only when it was clear and a phone is typed, so
    // with an empty phone a click always leaves it clear.
    Check(Item(id), !Checked(Item(id)) && GetWindowTextLengthW(Item(c.ownPhone)) > 0);
    changed_();
  } else if (id == c.ownPhone) {
    if (code == EN_CHANGE) OnOwnPhoneChanged();
  } else if (id == ids_.autoTick) {
    // Ticking resets both lists to their defaults through SetAutoResend.
    if (code == BN_CLICKED) SetAutoResend(!Checked(Item(id)));
  } else {
    return false;
  }
  return true;
}

std::optional<bool> ContactResendSection::OwnPhoneKeyAnswer(const MSG& msg) const {
  if (msg.hwnd != Item(ids_.contacts.ownPhone)) return std::nullopt;
  // Enter is swallowed both as a key press and as a character; true means the message is consumed.
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN) return true;
  if (msg.message != WM_CHAR) return std::nullopt;
  if (msg.wParam == VK_RETURN) return true;
  // Any other character is consumed when OwnPhoneAccepts refuses it for the current text; other
  // messages to the edit get no answer and pass on.
  return !OwnPhoneAccepts(GetWindowTextUtf8(msg.hwnd), static_cast<char32_t>(msg.wParam));
}

void ContactResendSection::EnableOwnPhoneTick() {
  EnableWindow(Item(ids_.contacts.ownPhoneTick), GetWindowTextLengthW(Item(ids_.contacts.ownPhone)) > 0);
}

void ContactResendSection::OnOwnPhoneChanged() {
  const bool filled = GetWindowTextLengthW(Item(ids_.contacts.ownPhone)) > 0;
  EnableWindow(Item(ids_.contacts.ownPhoneTick), filled);
  // Any edit re-ticks the own phone while text is present, overriding an earlier untick; emptying
  // the edit unticks and disables the tick.
  Check(Item(ids_.contacts.ownPhoneTick), filled);
  changed_();
}

void ContactResendSection::SetAutoResend(bool ticked) {
  Check(Item(ids_.autoTick), ticked);
  EnableWindow(Item(ids_.interval), ticked);
  EnableWindow(Item(ids_.count), ticked);
  // Ticking always selects 20 sendings and 5 minutes, replacing any earlier choice; unticking only
  // disables the lists and keeps their selection.
  if (ticked) {
    SelectNumber(Item(ids_.count), 20);
    SelectNumber(Item(ids_.interval), 5);
  }
}

void ContactResendSection::ShowAutoResend(bool ticked, std::int64_t count, std::int64_t intervalMinutes) {
  // The defaults are set first and then overwritten by the given values.
  SetAutoResend(ticked);
  if (ticked) {
    SelectNumber(Item(ids_.count), count);
    SelectNumber(Item(ids_.interval), intervalMinutes);
  }
}

void ContactResendSection::ClearAutoResend() {
  SetAutoResend(false);
  // Index -1 leaves both combo lists with no selection.
  SendMessageW(Item(ids_.interval), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  SendMessageW(Item(ids_.count), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

bool ContactResendSection::ShowRemembered(const SystemSetTable& settings) {
  const ContactBoxIds& c = ids_.contacts;
  auto tick = [this](int id, std::int64_t remembered) {
    // A box is ticked only when its remembered value is 1 and it shows a caption; otherwise it is
    // unticked.
    Check(Item(id), remembered == 1 && GetWindowTextLengthW(Item(id)) > 0);
  };
  tick(c.company, settings.Checkcontacter1);
  tick(c.trueName, settings.Checkcontacter2);
  tick(c.mobile, settings.Checkphone1);
  tick(c.phone1, settings.Checkphone2);
  tick(c.phone2, settings.Checkphone3);
  SetWindowTextUtf8(Item(c.ownPhone), settings.Editphone4);
  Check(Item(c.ownPhoneTick), settings.Checkphone4 == 1 && !settings.Editphone4.empty());
  // Unlike SetAutoResend, the lists take the remembered values directly. When not remembered, the
  // resend controls are left as they are.
  if (settings.CheckisAutoRelease == 1) {
    Check(Item(ids_.autoTick), true);
    EnableWindow(Item(ids_.interval), TRUE);
    EnableWindow(Item(ids_.count), TRUE);
    SelectNumber(Item(ids_.count), settings.CheckAutoReleaseCount);
    SelectNumber(Item(ids_.interval), settings.CheckAutoReleaseTime);
    return true;
  }
  return false;
}

void ContactResendSection::TickFromPick(const HistoryPick& pick) {
  const ContactBoxIds& c = ids_.contacts;
  const std::pair<int, const std::string*> boxes[] = {{c.company, &pick.Contact1},
                                                      {c.trueName, &pick.Contact2},
                                                      {c.mobile, &pick.Phone1},
                                                      {c.phone1, &pick.Phone2},
                                                      {c.phone2, &pick.Phone3}};
  for (const auto& [id, value] : boxes) {
    // Ticks are only added here: a box already ticked stays ticked even when the row's column is
    // empty.
    if (!value->empty() && GetWindowTextLengthW(Item(id)) > 0) Check(Item(id), true);
  }
  SetWindowTextUtf8(Item(c.ownPhone), pick.Phone4);
  Check(Item(c.ownPhoneTick), !pick.Phone4.empty());
}

ContactChoice ContactResendSection::Contacts(ContactChoice captions) const {
  return ReadContacts(dialog_, ids_.contacts, std::move(captions));
}

AutoResend ContactResendSection::Resend() const {
  AutoResend resend;
  resend.ticked = Checked(Item(ids_.autoTick));
  // Both numbers are read even when the tick is clear.
  resend.intervalMinutes = SelectedNumber(Item(ids_.interval));
  resend.count = SelectedNumber(Item(ids_.count));
  return resend;
}

}  // namespace ygz::ui
