#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "publish.h"
#include "publish/history_pick.h"
#include "publish/publication.h"
#include "publish/ui/publish_form_controls.h"

namespace ygz {
class SystemSetTable;
}

// The contact and phone ticks, the typed own phone and "自动重发" of a
// publishing window: the same controls and rules in all three windows, each
// under its own control ids.
namespace ygz::ui {

struct ContactResendIds {
  ContactBoxIds contacts;
  int autoTick, interval, count;
};

// The section in the structured and the free-text window, whose forms give
// it the same ids.
inline constexpr ContactResendIds kPublishFormSectionIds = {
    {IDC_PUB_COMPANY, IDC_PUB_TRUE_NAME, IDC_PUB_MOBILE, IDC_PUB_PHONE1, IDC_PUB_PHONE2, IDC_PUB_OWN_PHONE_TICK,
     IDC_PUB_OWN_PHONE},
    IDC_PUB_AUTO,
    IDC_PUB_INTERVAL,
    IDC_PUB_COUNT};

class ContactResendSection {
 public:
  // changed runs whenever a tick or the typed phone changes what is read.
  ContactResendSection(const ContactResendIds& ids, std::function<void()> changed)
      : ids_(ids), changed_(std::move(changed)) {}

  // At WM_INITDIALOG: fills the number lists and limits the typed phone.
  void Init(HWND dialog);
  // A WM_COMMAND from the section's controls; false for any other id.
  bool OnCommand(int id, int code);
  // PreTranslateMessage's answer for a key meant for the typed phone (Enter
  // and what a phone cannot hold never reach it); none for other messages.
  std::optional<bool> OwnPhoneKeyAnswer(const MSG& msg) const;

  // The own phone's tick is only usable with a typed phone.
  void EnableOwnPhoneTick();
  // Ticking "自动重发" offers 20 sendings every 5 minutes.
  void SetAutoResend(bool ticked);
  void ShowAutoResend(bool ticked, std::int64_t count, std::int64_t intervalMinutes);
  // Unticked, with nothing selected in the lists.
  void ClearAutoResend();
  // The remembered ticks (only a box with a caption takes one), typed phone
  // and, when remembered ticked, "自动重发"; true when that was ticked.
  bool ShowRemembered(const SystemSetTable& settings);
  // The boxes that carried a history row's contacts and phones, and its phone.
  void TickFromPick(const HistoryPick& pick);

  ContactChoice Contacts(ContactChoice captions) const;
  AutoResend Resend() const;

 private:
  HWND Item(int id) const { return GetDlgItem(dialog_, id); }
  void OnOwnPhoneChanged();

  ContactResendIds ids_;
  std::function<void()> changed_;
  HWND dialog_ = nullptr;
};

}  // namespace ygz::ui
