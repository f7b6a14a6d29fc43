/*
 * Runs the route-search dialog in one of three modes. OnInit shows only that mode's buttons, makes
 * one of them the default, and seeds the start entries and destinations: from preset_ in kModify,
 * from homeStart_ otherwise. The choosers and the destination buttons change starts_ and
 * destinations_, and ShowDestinations mirrors both into their lists. Current reads the selected
 * start entry, the destination names and the keyword text into a SearchCondition. Search saves it
 * when asked, passes a RouteSearch to onSearch_ and ends with kDone; Collect ends with kCollected
 * so the caller can read Collected().
 */
#include "search/ui/search_condition_dialog.h"

#include "base/clock.h"
#include "cities/ui/place_picker.h"
#include "controls/ui/board_message_box.h"
#include "controls/ui/dialog_skin.h"
#include "controls/ui/win_text.h"
#include "platform/wide_text.h"
#include "search.h"
#include "search/search_start.h"
#include "search/ui/saved_search_dialog.h"

namespace ygz::ui {
namespace {

// Posted to the dialog: the chosen saved condition's text goes into the
// keyword box after the box's own update of its edit field.
constexpr UINT kMsgPresetKeyword = WM_APP + 14;

// Joins with commas the codes of the places that have one, skipping the rest. For example, places
// A (1), B (no code) and C (3) give "1,3", so there can be fewer codes than names.
std::string CodesOf(const std::vector<PlaceChoice>& places) {
  std::string codes;
  for (const PlaceChoice& place : places) {
    if (!place.code) continue;
    if (!codes.empty()) codes += ',';
    codes += std::to_string(*place.code);
  }
  return codes;
}

// Every place's name goes to JoinNames, including places without a code.
std::string NamesOf(const std::vector<PlaceChoice>& places) {
  std::vector<std::string> names;
  for (const PlaceChoice& place : places) names.push_back(place.name);
  return JoinNames(names);
}

}  // namespace

SearchConditionDialog::SearchConditionDialog(std::string mainDbPath, Mode mode, SearchHandler onSearch)
    : DialogBase(IDD_SEARCH_CONDITION), mainDbPath_(std::move(mainDbPath)), mode_(mode), onSearch_(std::move(onSearch)) {}

SearchConditionDialog::~SearchConditionDialog() {
  // The word keyboard is released before the dialog window it was shown for is destroyed.
  keyboard_.reset();
  DestroyWindowNow();
}

void SearchConditionDialog::ShowWordKeyboard() {
  // The keyboard is created on first use and kept. It is placed 3 pixels below the keyword box's
  // screen rectangle.
  if (!keyboard_) keyboard_ = std::make_unique<WordKeyboard>();
  RECT box{};
  GetWindowRect(Item(IDC_SC_KEYWORDS), &box);
  keyboard_->ShowFor(Handle(), Item(IDC_SC_KEYWORDS), POINT{box.left, box.bottom + 3});
}

void SearchConditionDialog::Preset(const SearchHistoryRow& row) {
  // This only stores the condition. OnInit reads preset_ in kModify, so Preset must be called
  // before the dialog runs.
  preset_ = SearchCondition{row.startCity, row.startCode, row.endCity, row.keyWords};
}

void SearchConditionDialog::OnInit() {
  const bool search = mode_ == Mode::kSearch;
  // kSearch shows the save box and 搜索, kAdd shows only 添加 and kModify shows only 修改. DM_SETDEFID
  // makes the visible action button the one that answers Enter.
  ShowWindow(Item(IDC_SC_SAVE), search ? SW_SHOW : SW_HIDE);
  ShowWindow(Item(IDC_SC_SEARCH), search ? SW_SHOW : SW_HIDE);
  ShowWindow(Item(IDC_SC_ADD), mode_ == Mode::kAdd ? SW_SHOW : SW_HIDE);
  ShowWindow(Item(IDC_SC_MODIFY), mode_ == Mode::kModify ? SW_SHOW : SW_HIDE);
  const int defaultButton = search ? IDC_SC_SEARCH : mode_ == Mode::kAdd ? IDC_SC_ADD : IDC_SC_MODIFY;
  SendMessageW(Handle(), DM_SETDEFID, static_cast<WPARAM>(defaultButton), 0);

  if (mode_ == Mode::kModify) {
    // A saved condition keeps one start entry with its code, but only names for its destinations.
    // So the destinations are rebuilt from the split name list, without codes.
    starts_.push_back(SearchCondition{preset_.startCity, preset_.startCode, "", ""});
    for (const std::string& name : SplitNames(preset_.endCity)) destinations_.push_back(PlaceChoice{name, std::nullopt});
    SetWindowTextUtf8(Item(IDC_SC_KEYWORDS), preset_.keyWords);
  } else if (!homeStart_.startCity.empty()) {
    starts_.push_back(homeStart_);
  }
  ShowDestinations();
}

void SearchConditionDialog::SetHomeStart(const std::string& name, const std::string& code) {
  homeStart_ = SearchCondition{name, code, "", ""};
}

void SearchConditionDialog::SetStartCities(const std::vector<PlaceChoice>& cities) {
  // A chooser result becomes a single entry holding all the chosen names and codes. It is inserted
  // at the front of both starts_ and the combo and selected, and earlier entries stay below it. An
  // empty choice changes nothing.
  if (cities.empty()) return;
  starts_.insert(starts_.begin(), SearchCondition{NamesOf(cities), CodesOf(cities), "", ""});
  HWND list = Item(IDC_SC_START_CITIES);
  SendMessageW(list, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(Widen(starts_.front().startCity).c_str()));
  SendMessageW(list, CB_SETCURSEL, 0, 0);
}

void SearchConditionDialog::SetDestinations(const std::vector<PlaceChoice>& places) {
  destinations_ = places;
  ShowDestinations();
}

void SearchConditionDialog::ShowDestinations() {
  HWND list = Item(IDC_SC_DESTINATIONS);
  // Does nothing before the controls exist, so SetDestinations may be called before the dialog
  // runs.
  if (!list) return;
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (const PlaceChoice& place : destinations_) {
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(place.name).c_str()));
  }
  HWND starts = Item(IDC_SC_START_CITIES);
  // The start combo is rebuilt only when its count differs from starts_. After OnInit that means
  // the first fill; SetStartCities keeps the combo in step itself by inserting into it directly.
  if (SendMessageW(starts, CB_GETCOUNT, 0, 0) != static_cast<LRESULT>(starts_.size())) {
    SendMessageW(starts, CB_RESETCONTENT, 0, 0);
    for (const SearchCondition& start : starts_) {
      SendMessageW(starts, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(start.startCity).c_str()));
    }
    SendMessageW(starts, CB_SETCURSEL, 0, 0);
  }
}

void SearchConditionDialog::ChooseStart() {
  PlacePickerOptions options;
  options.kind = ChooserKind::StartCity;
  // A cancelled chooser returns no value and changes nothing.
  if (auto pick = PickPlaces(Handle(), mainDbPath_, options)) SetStartCities(pick->places);
}

void SearchConditionDialog::ChooseDestinations() {
  PlacePickerOptions options;
  options.kind = ChooserKind::Destination;
  // The chooser starts from the current destinations, and its result replaces the whole list.
  options.preload = destinations_;
  if (auto pick = PickPlaces(Handle(), mainDbPath_, options)) SetDestinations(pick->places);
}

// The list is rebuilt at each drop-down, so newly recorded searches and saved conditions appear in
// it.
void SearchConditionDialog::FillKeywordList() { combo_ = FillKeywordCombo(Item(IDC_SC_KEYWORDS), mainDbPath_); }

void SearchConditionDialog::OnKeywordSelected() {
  HWND combo = Item(IDC_SC_KEYWORDS);
  const int index = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
  // Maps the picked index to a row of combo_ as it was filled at the last drop-down.
  const KeywordComboList::Pick pick = combo_.At(index);
  switch (pick.row) {
    case KeywordComboList::Row::kRecent:
      return;  // the box copies a recent search itself
    case KeywordComboList::Row::kSeparator:
      // A separator cannot stay selected, so the selection is cleared; the index test skips this
      // when nothing is selected.
      if (index >= 0) SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
      return;
    case KeywordComboList::Row::kMorePresets:
      SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
      if (mode_ == Mode::kSearch) {
        // In kSearch, the saved conditions open over this dialog, with the home city available for
        // their 添加.
        SavedSearchDialog(mainDbPath_, homeStart_.startCity, homeStart_.startCode).DoModal(Handle());
      } else {
        End(kDone);  // opened from the saved conditions: back to them, saving nothing
      }
      return;
    case KeywordComboList::Row::kPreset:
      // Only the preset's destinations and keywords become the box's text; its start city is not
      // taken.
      presetKeyword_ = PresetSearchText(combo_.presets[static_cast<std::size_t>(pick.preset)]);
      PostMessageW(Handle(), kMsgPresetKeyword, 0, 0);
      return;
  }
}

SearchCondition SearchConditionDialog::Current() const {
  SearchCondition condition;
  // With no start entry selected, startCity and startCode stay empty.
  const LRESULT start = SendMessageW(Item(IDC_SC_START_CITIES), CB_GETCURSEL, 0, 0);
  if (start >= 0 && start < static_cast<LRESULT>(starts_.size())) {
    condition.startCity = starts_[static_cast<std::size_t>(start)].startCity;
    condition.startCode = starts_[static_cast<std::size_t>(start)].startCode;
  }
  condition.endCity = NamesOf(destinations_);
  condition.keyWords = GetWindowTextUtf8(Item(IDC_SC_KEYWORDS));
  return condition;
}

bool SearchConditionDialog::TooManyDestinations() {
  // Up to kMaxRouteDestinations destinations pass. One more shows the message, and the caller
  // stops with everything kept as entered.
  if (static_cast<int>(destinations_.size()) <= kMaxRouteDestinations) return false;
  BoardMessageBox(Handle(), L"目的地最多可选40个，谢谢！", L"提示", MB_OK, MB_ICONINFORMATION);
  return true;
}

void SearchConditionDialog::Search() {
  // Without an online check, none is made.
  if (online_ && !online_()) {
    BoardMessageBox(Handle(), Widen(SearchRefusalText(SearchRefusal::kOffline)), L"运格栈", MB_OK, MB_ICONINFORMATION);
    return;
  }
  if (TooManyDestinations()) return;
  collected_ = Current();
  if (IsDlgButtonChecked(Handle(), IDC_SC_SAVE) == BST_CHECKED) {
    (void)SearchHistory(mainDbPath_).SaveCondition(collected_, TodayText(SystemClock::Instance().NowMs()));
  }
  std::vector<std::string> destinations;
  // The route gets the destination names one by one, not the joined endCity text.
  for (const PlaceChoice& place : destinations_) destinations.push_back(place.name);
  // The handler's bool is not looked at; the dialog ends with kDone whether or not the search
  // started.
  if (onSearch_) onSearch_(RouteSearch{collected_.startCity, collected_.startCode, destinations, collected_.keyWords});
  End(kDone);
}

void SearchConditionDialog::Collect() {
  if (TooManyDestinations()) return;
  // Collect makes no online check and writes nothing; the caller stores Collected().
  collected_ = Current();
  End(kCollected);
}

INT_PTR SearchConditionDialog::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit();
      return TRUE;
    case kMsgPresetKeyword:
      // Handled after the combo has finished its own selection update, so this text is the one
      // that stays in the edit field.
      SetWindowTextUtf8(Item(IDC_SC_KEYWORDS), presetKeyword_);
      return TRUE;
    case WM_DRAWITEM:
      return DrawDialogCaption(lparam, IDC_SC_TITLE, IDC_SC_CLOSE, L"设置搜索条件") ? TRUE : FALSE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_SC_SEARCH:
          Search();
          return TRUE;
        case IDC_SC_ADD:
        case IDC_SC_MODIFY:
          Collect();
          return TRUE;
        case IDOK:  // Enter: the default button of the mode
          if (mode_ == Mode::kSearch) {
            Search();
          } else {
            Collect();
          }
          return TRUE;
        case IDCANCEL:  // Esc leaves without saving
        case IDC_SC_CLOSE:
          End(kDone);
          return TRUE;
        case IDC_SC_CHOOSE_START:
          ChooseStart();
          return TRUE;
        case IDC_SC_ADD_DESTINATIONS:
          ChooseDestinations();
          return TRUE;
        case IDC_SC_REMOVE_DESTINATION: {
          // LB_GETCURSEL gives -1 with no selection, which the range test skips. The list's order
          // matches destinations_ because ShowDestinations rebuilds it from that vector.
          const LRESULT selected = SendMessageW(Item(IDC_SC_DESTINATIONS), LB_GETCURSEL, 0, 0);
          if (selected >= 0 && selected < static_cast<LRESULT>(destinations_.size())) {
            destinations_.erase(destinations_.begin() + selected);
            ShowDestinations();
          }
          return TRUE;
        }
        case IDC_SC_CLEAR_DESTINATIONS:
          destinations_.clear();
          ShowDestinations();
          return TRUE;
        case IDC_SC_KEYWORDS:
          if (HIWORD(wparam) == CBN_DROPDOWN) FillKeywordList();
          if (HIWORD(wparam) == CBN_SELCHANGE) OnKeywordSelected();
          return TRUE;
        case IDC_SC_WORD_KEYBOARD:
          ShowWordKeyboard();
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace ygz::ui
