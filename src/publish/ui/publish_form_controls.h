#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/user_session.h"
#include "publish/publication.h"
#include "publish/ui/publish_windows.h"
#include "words/ui/word_keyboard.h"

// Controls the three publishing windows share: the tick boxes, the number
// lists of "自动重发", the contact captions from the session, the two
// painted tabs, the word keyboard and the message box.
namespace ygz::ui {

bool Checked(HWND box);
void Check(HWND box, bool on);

// The number shown selected in a drop-down list; 0 without a selection.
int SelectedNumber(HWND list);
// Selects the item showing number (the first item when none does).
void SelectNumber(HWND list, std::int64_t number);
void FillList(HWND list, const wchar_t* const* items, std::size_t count);
void FillIntervalList(HWND list);  // "5" … "60" minutes
void FillCountList(HWND list);     // "5" … "20" sendings

// The contact and phone boxes' captions: company, true name, mobile and the
// two entries of the session's phone list (before and after its first ",").
ContactChoice SessionCaptions(const UserSessionData& session);

// The captions on the boxes (in the order company, true name, mobile, first
// and second phone); a box without a caption stays hidden.
struct ContactBoxIds {
  int company, trueName, mobile, phone1, phone2, ownPhoneTick, ownPhone;
};
void ShowContactCaptions(HWND dialog, const ContactBoxIds& ids, const ContactChoice& captions);
// The shown boxes as wide as their captions, a row that is full going on
// under itself (the window grows): no caption is cut. Once, when the window
// opens (ShowContactCaptions does it).
void FitContactBoxes(HWND dialog, const ContactBoxIds& ids);
// The ticks and the typed phone read back into the captions.
ContactChoice ReadContacts(HWND dialog, const ContactBoxIds& ids, ContactChoice captions);

// The cargo and vehicle tabs at the top of a publishing window, in client
// pixels: the hit areas and the strip under them.
inline constexpr RECT kCargoTabArea = {20, 30, 141, 64};
inline constexpr RECT kVehicleTabArea = {150, 30, 269, 64};
void PaintListingTabs(HWND window, HFONT font, ListingKind shown);
// The bold tab font.
HFONT CreateTabFont();
// The tab under a WM_LBUTTONDOWN's point; none outside the tabs.
std::optional<ListingKind> ListingTabAt(LPARAM point);

// "词语键盘" under edit, typing into it; made at its first showing.
void ShowWordKeyboard(std::unique_ptr<WordKeyboard>& keyboard, HWND owner, HWND edit);
// "重发管理" (nothing without a manager: its button is disabled then).
void OpenRepublishing(const PublishWindows* windows, HWND owner);
// Says that a published listing will be re-published (how often, how many
// times) and offers the re-publishing manager, where it can be stopped.
void ConfirmRepublishing(const PublishWindows* windows, HWND owner, const AutoResend& resend);
// The status line of a window opened with "自动重发" ticked from last time.
inline constexpr wchar_t kRememberedResendText[] = L"已按上次的选择勾选“自动重发”";
// The history and "重发管理" buttons work only where the windows that answer
// them are connected (tests open a publishing window on its own).
void EnableLinkedButtons(HWND window, const PublishWindows* windows, int historyButton);
// The status line of a window that opened with the user's waiting draft.
inline constexpr const wchar_t* kDraftRestoredStatus = L"草稿箱中未发布的信息已恢复，请确认后发布";
// A publishing window's message box ("提示").
void ShowPublishMessage(HWND owner, const std::string& text);

}  // namespace ygz::ui
