/*
 * Helpers the publishing windows use on their own dialogs: tick boxes, the number drop-downs,
 * contact captions taken from the session, and the two painted listing tabs. SessionCaptions
 * builds a ContactChoice and ShowContactCaptions puts it on the boxes and fits them; ReadContacts
 * later copies the user's ticks and typed phone back into a copy of it. PaintListingTabs draws the
 * tabs at kCargoTabArea and kVehicleTabArea, and ListingTabAt hit-tests the same rectangles, so
 * clicks land where the tabs are drawn. The remaining functions go through PublishWindows and act
 * only when the matching callback is set.
 */
#include "publish/ui/publish_form_controls.h"

#include <windowsx.h>

#include <iterator>

#include "base/trim.h"
#include "board/ui/board_features.h"
#include "controls/ui/board_message_box.h"
#include "controls/ui/dialog_skin.h"
#include "controls/ui/text_fit.h"
#include "controls/ui/win_handles.h"
#include "controls/ui/win_text.h"
#include "publish.h"

namespace ygz::ui {
namespace {

// SelectedNumber reads the chosen entry back with _wtoi, so each entry must be a plain decimal
// number.
constexpr const wchar_t* kIntervals[] = {L"5", L"10", L"15", L"20", L"30", L"60"};
constexpr const wchar_t* kCounts[] = {L"5", L"10", L"15", L"20"};

}  // namespace

bool Checked(HWND box) { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }
void Check(HWND box, bool on) { SendMessageW(box, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }

int SelectedNumber(HWND list) {
  const auto index = SendMessageW(list, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return 0;
  // The length excludes the terminator, so texts of up to 14 characters fit the 16-character
  // buffer. Longer texts read as 0, the same as no selection.
  if (SendMessageW(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0) >= 15) return 0;
  wchar_t text[16] = {};
  SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  return _wtoi(text);
}

void SelectNumber(HWND list, std::int64_t number) {
  const std::wstring text = std::to_wstring(number);
  const auto index =
      SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
  // A number that is not in the list falls back to item 0. For example, 45 in the interval list
  // selects "5" instead of leaving the list with no selection.
  SendMessageW(list, CB_SETCURSEL, index == CB_ERR ? 0 : static_cast<WPARAM>(index), 0);
}

void FillList(HWND list, const wchar_t* const* items, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items[i]));
}
void FillIntervalList(HWND list) { FillList(list, kIntervals, std::size(kIntervals)); }
void FillCountList(HWND list) { FillList(list, kCounts, std::size(kCounts)); }

ContactChoice SessionCaptions(const UserSessionData& session) {
  ContactChoice captions;
  captions.company.caption = session.companyName;
  captions.trueName.caption = session.trueName;
  captions.mobile.caption = session.mobile;
  // Only the first comma splits. "a, b, c" gives phone1 "a" and phone2 "b, c" after trimming.
  // Without a comma the whole text goes untrimmed into phone1, and phone2 stays empty, so its box
  // is hidden later.
  const std::size_t comma = session.phones.find(',');
  if (comma == std::string::npos) {
    captions.phone1.caption = session.phones;
  } else {
    captions.phone1.caption = Trim(session.phones.substr(0, comma));
    captions.phone2.caption = Trim(session.phones.substr(comma + 1));
  }
  return captions;
}

void ShowContactCaptions(HWND dialog, const ContactBoxIds& ids, const ContactChoice& captions) {
  // Pairs each box id with its caption so the loop treats all five alike.
  const std::pair<int, const TickedText*> boxes[] = {{ids.company, &captions.company},
                                                     {ids.trueName, &captions.trueName},
                                                     {ids.mobile, &captions.mobile},
                                                     {ids.phone1, &captions.phone1},
                                                     {ids.phone2, &captions.phone2}};
  for (const auto& [id, box] : boxes) {
    HWND item = GetDlgItem(dialog, id);
    SetWindowTextUtf8(item, box->caption);
    // An empty caption hides its box. FitContactBoxes runs after every caption is set, so it lays
    // out the final texts.
    ShowWindow(item, box->caption.empty() ? SW_HIDE : SW_SHOW);
  }
  FitContactBoxes(dialog, ids);
}

void FitContactBoxes(HWND dialog, const ContactBoxIds& ids) {
  RECT client{};
  GetClientRect(dialog, &client);
  // Keeps 12 pixels free at the client's right edge. Company and name form one group and the
  // mobile and phone boxes another, and each group is flowed on its own.
  const int right = client.right - 12;
  FlowToText(dialog, {ids.company, ids.trueName}, right);
  FlowToText(dialog, {ids.mobile, ids.phone1, ids.phone2}, right);
}

// Takes captions by value and fills in only the tick flags and ownPhone, so the caption texts from
// SessionCaptions pass through unchanged.
ContactChoice ReadContacts(HWND dialog, const ContactBoxIds& ids, ContactChoice captions) {
  captions.company.ticked = Checked(GetDlgItem(dialog, ids.company));
  captions.trueName.ticked = Checked(GetDlgItem(dialog, ids.trueName));
  captions.mobile.ticked = Checked(GetDlgItem(dialog, ids.mobile));
  captions.phone1.ticked = Checked(GetDlgItem(dialog, ids.phone1));
  captions.phone2.ticked = Checked(GetDlgItem(dialog, ids.phone2));
  captions.ownPhone = {GetWindowTextUtf8(GetDlgItem(dialog, ids.ownPhone)),
                       Checked(GetDlgItem(dialog, ids.ownPhoneTick))};
  return captions;
}

HFONT CreateTabFont() {
  LOGFONTW look{};
  // A negative height asks for a character height of 15 pixels rather than a cell height.
  // GB2312_CHARSET suits the Chinese tab labels.
  look.lfHeight = -15;
  look.lfWeight = FW_BOLD;
  look.lfCharSet = GB2312_CHARSET;
  wcscpy_s(look.lfFaceName, L"Microsoft YaHei");
  return CreateFontIndirectW(&look);
}

// GET_X_LPARAM and GET_Y_LPARAM keep the sign of the coordinates. PtInRect excludes the right
// edge, so x from 141 to 149 lies between the tabs and returns no tab.
std::optional<ListingKind> ListingTabAt(LPARAM point) {
  const POINT at{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
  if (PtInRect(&kCargoTabArea, at)) return ListingKind::Cargo;
  if (PtInRect(&kVehicleTabArea, at)) return ListingKind::Vehicle;
  return std::nullopt;
}

// The keyboard is created on first use and kept in the caller's pointer, so later calls reuse it.
// It opens 3 pixels below the edit's screen rectangle.
void ShowWordKeyboard(std::unique_ptr<WordKeyboard>& keyboard, HWND owner, HWND edit) {
  if (!keyboard) keyboard = std::make_unique<WordKeyboard>();
  RECT text{};
  GetWindowRect(edit, &text);
  keyboard->ShowFor(owner, edit, POINT{text.left, text.bottom + 3});
}

void OpenRepublishing(const PublishWindows* windows, HWND owner) {
  if (windows && windows->HasRepublishManager()) windows->OpenRepublishManager(owner);
}

void EnableLinkedButtons(HWND window, const PublishWindows* windows, int historyButton) {
  // A null windows pointer disables both buttons.
  EnableWindow(GetDlgItem(window, historyButton), windows && windows->HasHistory());
  EnableWindow(GetDlgItem(window, IDC_PUB_REPUBLISH), windows && windows->HasRepublishManager());
}

void ConfirmRepublishing(const PublishWindows* windows, HWND owner, const AutoResend& resend) {
  // With intervalMinutes 10 and count 5, the text says the listing is resent every 10 minutes, 5
  // times.
  std::wstring text = L"发布成功。此信息将每" + std::to_wstring(resend.intervalMinutes) + L"分钟自动重发一次，共" +
                      std::to_wstring(resend.count) + L"次。";
  // Without a manager only OK is offered. With one, OK opens the manager and Cancel just closes
  // the box.
  if (!windows || !windows->HasRepublishManager()) {
    BoardMessageBox(owner, text, L"提示", MB_OK, MB_ICONINFORMATION);
    return;
  }
  text += L"\n点“确定”打开重发管理，可查看或停止自动重发。";
  if (BoardMessageBox(owner, text, L"提示", MB_OKCANCEL, MB_ICONINFORMATION) == IDOK)
    windows->OpenRepublishManager(owner);
}

void ShowPublishMessage(HWND owner, const std::string& text) {
  BoardMessageBox(owner, Widen(text), L"提示", MB_OK, MB_ICONINFORMATION);
}

void PaintListingTabs(HWND window, HFONT font, ListingKind shown) {
  PaintDc paint(window);
  const bool cargo = shown == ListingKind::Cargo;
  const struct {
    RECT rect;
    const wchar_t* text;
    bool active;
  } tabs[] = {{kCargoTabArea, L"有货求车", cargo}, {kVehicleTabArea, L"有车求货", !cargo}};
  for (const auto& tab : tabs) {
    // The active tab gets the band gradient and white text; the other gets a flat light fill and
    // muted text.
    if (tab.active) {
      FillGradient(paint.Get(), tab.rect, skin::kBandTop, skin::kBandBottom);
    } else {
      OwnedBrush light(CreateSolidBrush(RGB(0xE3, 0xEB, 0xF5)));
      FillRect(paint.Get(), &tab.rect, light.Get());
    }
    ScopedSelect selected(paint.Get(), font);
    SetBkMode(paint.Get(), TRANSPARENT);
    SetTextColor(paint.Get(), tab.active ? RGB(0xFF, 0xFF, 0xFF) : skin::kMutedText);
    RECT text = tab.rect;
    DrawTextW(paint.Get(), tab.text, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  OwnedPen line(CreatePen(PS_SOLID, 2, skin::kBandTop));
  ScopedSelect pen(paint.Get(), line.Get());
  // Draws a 2-pixel line along the tabs' bottom edge, from 8 pixels in on the left to 8 pixels
  // short of the client's right edge.
  MoveToEx(paint.Get(), 8, kCargoTabArea.bottom, nullptr);
  RECT client{};
  GetClientRect(window, &client);
  LineTo(paint.Get(), client.right - 8, kCargoTabArea.bottom);
}

}  // namespace ygz::ui
