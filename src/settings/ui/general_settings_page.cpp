/*
 * Runs the general settings page over a GeneralSettings value. Initialisation fills the combo
 * lists from the fixed font, size and sound tables, then loads the SystemSet row into values_,
 * which the controls edit, and into loadedValues_, which Changed compares against. Font picks and
 * colour choices update values_ as they happen. Keywords, sounds, region side and folding are read
 * back from the controls only when Values is called. The keyword edit shows a grey hint while
 * empty, and the colour boxes are owner-drawn swatches that open the colour dialog when clicked.
 */
#include "settings/ui/general_settings_page.h"

#include <commdlg.h>

#include <cstdlib>

#include "base/alert_sounds.h"
#include "controls/ui/alert_sound_player.h"
#include "controls/ui/board_message_box.h"
#include "controls/ui/win_text.h"
#include "settings/colour_text.h"
#include "settings/ui/settings_page_look.h"
#include "settings_dialogs.h"

namespace ygz::ui {

namespace {

constexpr COLORREF kHintColour = RGB(200, 200, 200);

// Text that is not a colour is drawn as black.
COLORREF ToColorRef(const std::string& text) {
  const auto rgb = ParseColourText(text);
  return rgb ? RGB(rgb->red, rgb->green, rgb->blue) : RGB(0, 0, 0);
}

// Selects the first item that begins with the text (find: CB_FINDSTRING)
// or equals it (CB_FINDSTRINGEXACT); nothing selected when there is none.
void SelectItem(HWND combo, const std::string& text, UINT find = CB_FINDSTRING) {
  // Empty text is not searched, so it selects nothing.
  const LRESULT found =
      text.empty() ? CB_ERR
                   : SendMessageW(combo, find, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(Widen(text).c_str()));
  // Index -1 clears the selection.
  SendMessageW(combo, CB_SETCURSEL, found == CB_ERR ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(found), 0);
}

std::string SelectedText(HWND combo) {
  const LRESULT index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return {};
  const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == CB_ERR) return {};
  // One more character for the terminator CB_GETLBTEXT writes; it is cut off afterwards.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return Narrow(text);
}

void AddItem(HWND combo, std::string_view text) {
  SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(text).c_str()));
}

}  // namespace

GeneralSettingsPage::GeneralSettingsPage(std::string mainDbPath)
    : DialogBase(IDD_GENERAL_SETTINGS, DialogStyle{false, false}), mainDbPath_(std::move(mainDbPath)) {}

GeneralSettingsPage::~GeneralSettingsPage() { DestroyWindowNow(); }

// Shares the lookup with the const overload and casts away constness of the result, which is
// allowed because this object is not const here.
std::string* GeneralSettingsPage::ColourOf(int box) {
  return const_cast<std::string*>(static_cast<const GeneralSettingsPage*>(this)->ColourOf(box));
}

// Maps each colour box id to the values_ field it shows; any other id gives nullptr, which callers
// use to tell colour boxes from other controls.
const std::string* GeneralSettingsPage::ColourOf(int box) const {
  switch (box) {
    case IDC_GENERAL_WATCHED_COLOUR:
      return &values_.watchedColour;
    case IDC_GENERAL_SEARCH_COLOUR:
      return &values_.searchColour;
    case IDC_GENERAL_TEXT_COLOUR:
      return &values_.textColour;
    case IDC_GENERAL_PHONE_COLOUR:
      return &values_.phoneColour;
    case IDC_GENERAL_BACK_COLOUR:
      return &values_.backColour;
    default:
      return nullptr;
  }
}

void GeneralSettingsPage::OnInitDialog() {
  white_ = OwnedBrush(CreateSolidBrush(kPageBackground));
  // The lists are filled before the values are loaded, because FillControls selects items by
  // searching them.
  for (std::string_view face : kFontFaces) AddItem(Item(IDC_GENERAL_FONT_FACE), face);
  for (int size : kFontSizes) AddItem(Item(IDC_GENERAL_FONT_SIZE), std::to_string(size));
  for (std::string_view sound : kAlertSoundNames) {
    AddItem(Item(IDC_GENERAL_PUBLISH_SOUND), sound);
    AddItem(Item(IDC_GENERAL_MATCH_SOUND), sound);
  }
  const GeneralSettingsRead read = LoadGeneralSettings(mainDbPath_);
  loaded_ = read.status == SettingsLoad::Loaded;
  values_ = read.settings;
  // Kept apart from values_ so that Changed compares against what was read.
  loadedValues_ = read.settings;
  FillControls();
  if (read.status == SettingsLoad::NotOpened) {
    BoardMessageBox(Handle(), L"SysSetTbl 没有打开", L"提示", MB_OK, MB_ICONWARNING);
  } else if (read.status == SettingsLoad::NotOneRow) {
    BoardMessageBox(Handle(), L"SysSetTbl 返回多条记录！！", L"提示", MB_OK, MB_ICONWARNING);
  }
}

void GeneralSettingsPage::FillControls() {
  SelectItem(Item(IDC_GENERAL_FONT_FACE), values_.fontFace);
  SelectItem(Item(IDC_GENERAL_FONT_SIZE), std::to_string(values_.fontSize));
  // An empty keyword and one equal to the hint both show as the hint.
  const bool hint = values_.keyWords.empty() || values_.keyWords == kKeywordHint;
  SetWindowTextUtf8(Item(IDC_GENERAL_KEYWORDS), hint ? std::string(kKeywordHint) : values_.keyWords);
  const std::pair<int, int> sounds[] = {{IDC_GENERAL_PUBLISH_SOUND_ON, IDC_GENERAL_PUBLISH_SOUND},
                                        {IDC_GENERAL_MATCH_SOUND_ON, IDC_GENERAL_MATCH_SOUND}};
  const std::string* names[] = {&values_.publishSound, &values_.matchSound};
  for (int i = 0; i < 2; ++i) {
    const auto [box, list] = sounds[i];
    const std::string& name = *names[i];
    CheckDlgButton(Handle(), box, name.empty() ? BST_UNCHECKED : BST_CHECKED);
    if (name.empty()) {
      // With its sound off, a list still selects its first item, so it has a choice once it is
      // enabled.
      SendMessageW(Item(list), CB_SETCURSEL, 0, 0);
    } else {
      SelectItem(Item(list), name, CB_FINDSTRINGEXACT);  // a name that is no sound selects nothing
    }
  }
  // Runs after the boxes are ticked, so each list's enabled state matches its box.
  EnableSoundLists();
  CheckRadioButton(Handle(), IDC_GENERAL_REGION_LEFT, IDC_GENERAL_REGION_RIGHT,
                   values_.regionSide == 1 ? IDC_GENERAL_REGION_LEFT : IDC_GENERAL_REGION_RIGHT);
  CheckDlgButton(Handle(), IDC_GENERAL_FOLD_REPOSTS, values_.foldReposts ? BST_CHECKED : BST_UNCHECKED);
}

void GeneralSettingsPage::EnableSoundLists() {
  EnableWindow(Item(IDC_GENERAL_PUBLISH_SOUND), IsDlgButtonChecked(Handle(), IDC_GENERAL_PUBLISH_SOUND_ON));
  EnableWindow(Item(IDC_GENERAL_MATCH_SOUND), IsDlgButtonChecked(Handle(), IDC_GENERAL_MATCH_SOUND_ON));
}

// The edit counts as empty while it shows the hint, so the hint is never taken as a keyword.
bool GeneralSettingsPage::KeywordShowsHint() const {
  const std::string text = GetWindowTextUtf8(Item(IDC_GENERAL_KEYWORDS));
  return text.empty() || text == kKeywordHint;
}

GeneralSettings GeneralSettingsPage::Values() const {
  // Starts from values_ for the font and colours, which are kept current as the user picks them.
  GeneralSettings s = values_;
  s.keyWords = KeywordShowsHint() ? std::string() : GetWindowTextUtf8(Item(IDC_GENERAL_KEYWORDS));
  // An unticked box, or a ticked one with nothing selected, gives an empty sound, which means off.
  s.publishSound =
      IsDlgButtonChecked(Handle(), IDC_GENERAL_PUBLISH_SOUND_ON) ? SelectedText(Item(IDC_GENERAL_PUBLISH_SOUND)) : "";
  s.matchSound =
      IsDlgButtonChecked(Handle(), IDC_GENERAL_MATCH_SOUND_ON) ? SelectedText(Item(IDC_GENERAL_MATCH_SOUND)) : "";
  s.regionSide = IsDlgButtonChecked(Handle(), IDC_GENERAL_REGION_LEFT) ? 1 : 2;
  s.foldReposts = IsDlgButtonChecked(Handle(), IDC_GENERAL_FOLD_REPOSTS) == BST_CHECKED;
  return s;
}

bool GeneralSettingsPage::Save() const { return SaveWork()(); }

std::function<bool()> GeneralSettingsPage::SaveWork() const {
  // The values are read now, on the window's thread; the closure touches no window.
  return [loaded = loaded_, path = mainDbPath_, values = Values()] { return loaded && SaveGeneralSettings(path, values); };
}

bool GeneralSettingsPage::Changed() const {
  // Both sides are normalised, so a stored keyword equal to the hint, compared with the hint shown
  // in the edit, is not a change.
  return loaded_ && NormalisedForSaving(Values()) != NormalisedForSaving(loadedValues_);
}

void GeneralSettingsPage::ChooseColour(int box, COLORREF colour) {
  // The colour comes back as upper-case RRGGBB; RGB(255,128,0), for example, gives "FF8000".
  std::string* text = ColourOf(box);
  if (!text) return;
  *text = ColourText({GetRValue(colour), GetGValue(colour), GetBValue(colour)});
  // Redraws the box so the swatch shows the new colour.
  InvalidateRect(Item(box), nullptr, TRUE);
}

void GeneralSettingsPage::OnColourBox(int box) {
  const std::string* text = ColourOf(box);
  if (!text) return;
  // Static, so custom colours stay for later openings while the program runs.
  static COLORREF custom[16] = {};
  CHOOSECOLORW choose{};
  choose.lStructSize = sizeof choose;
  choose.hwndOwner = Handle();
  choose.rgbResult = ToColorRef(*text);
  choose.lpCustColors = custom;
  // CC_RGBINIT opens the dialog on the box's current colour.
  choose.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (ChooseColorW(&choose)) ChooseColour(box, choose.rgbResult);
}

void GeneralSettingsPage::DrawColourBox(const DRAWITEMSTRUCT& item) {
  const std::string* text = ColourOf(static_cast<int>(item.CtlID));
  if (!text) return;
  FillRect(item.hDC, &item.rcItem, white_.Get());
  RECT swatch = item.rcItem;
  // A two-pixel white margin around the swatch, which is then framed in the label colour.
  InflateRect(&swatch, -2, -2);
  const OwnedBrush fill(CreateSolidBrush(ToColorRef(*text)));
  FillRect(item.hDC, &swatch, fill.Get());
  const OwnedBrush frame(CreateSolidBrush(kPageLabel));
  FrameRect(item.hDC, &swatch, frame.Get());
  if (item.itemState & ODS_FOCUS) {
    RECT focus = item.rcItem;
    DrawFocusRect(item.hDC, &focus);
  }
}

void GeneralSettingsPage::OnCommand(int id, int code) {
  switch (id) {
    case IDC_GENERAL_FONT_FACE:
      // Font face and size go straight into values_, because Values does not read these lists.
      if (code == CBN_SELCHANGE) values_.fontFace = SelectedText(Item(id));
      return;
    case IDC_GENERAL_FONT_SIZE:
      if (code == CBN_SELCHANGE) {
        const std::string size = SelectedText(Item(id));
        // An empty selection keeps the old size.
        if (!size.empty()) values_.fontSize = std::atoi(size.c_str());
      }
      return;
    case IDC_GENERAL_PUBLISH_SOUND:
    case IDC_GENERAL_MATCH_SOUND:
      // Choosing a sound plays it as a preview.
      if (code == CBN_SELCHANGE) PlayAlertSound(SelectedText(Item(id)));
      return;
    case IDC_GENERAL_PUBLISH_SOUND_ON:
    case IDC_GENERAL_MATCH_SOUND_ON:
      // Ticking a sound box only enables its list; the choice is read when Values is called.
      if (code == BN_CLICKED) EnableSoundLists();
      return;
    case IDC_GENERAL_KEYWORDS:
      // The hint gives way while the user types and comes back when the edit is left empty.
      if (code == EN_SETFOCUS && GetWindowTextUtf8(Item(id)) == kKeywordHint) SetWindowTextW(Item(id), L"");
      if (code == EN_KILLFOCUS && GetWindowTextUtf8(Item(id)).empty()) SetWindowTextUtf8(Item(id), kKeywordHint);
      return;
    default:
      // Any other button click counts as a colour box when ColourOf knows its id.
      if (code == BN_CLICKED && ColourOf(id)) OnColourBox(id);
      return;
  }
}

INT_PTR GeneralSettingsPage::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog();
      return TRUE;
    case WM_COMMAND:
      OnCommand(LOWORD(wparam), HIWORD(wparam));
      return TRUE;
    case WM_DRAWITEM:
      DrawColourBox(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
      return TRUE;
    case WM_CTLCOLOREDIT: {
      const auto dc = reinterpret_cast<HDC>(wparam);
      // Only the keyword edit showing the hint is grey; other edits are drawn black.
      const bool hint = reinterpret_cast<HWND>(lparam) == Item(IDC_GENERAL_KEYWORDS) && KeywordShowsHint();
      SetTextColor(dc, hint ? kHintColour : RGB(0, 0, 0));
      SetBkColor(dc, kPageBackground);
      return reinterpret_cast<INT_PTR>(white_.Get());
    }
    case WM_CTLCOLORDLG:
      return reinterpret_cast<INT_PTR>(white_.Get());
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      const auto dc = reinterpret_cast<HDC>(wparam);
      SetTextColor(dc, kPageText);
      SetBkMode(dc, TRANSPARENT);
      return reinterpret_cast<INT_PTR>(white_.Get());
    }
  }
  return FALSE;
}

}  // namespace ygz::ui
