// The feed's city: the label, region double-clicks and city changes.
#include <windows.h>
#include <commctrl.h>

#include "app/client_app.h"
#include "board/ui/listing_board.h"
#include "controls/ui/win_text.h"
#include "main_window.h"

namespace ygz::ui {

void ListingBoard::SetCityLabel(const std::string& names) {
  cityLabel_ = names;
  SetWindowTextUtf8(GetDlgItem(Handle(), IDC_CITY_LABEL), names);
  InvalidateRect(GetDlgItem(Handle(), IDC_CITY_LABEL), nullptr, TRUE);
  // The weather text is redrawn along with the label, and weatherCity_ is told of the change when
  // it is set.
  InvalidateRect(GetDlgItem(Handle(), IDC_WEATHER_TEXT), nullptr, TRUE);
  if (weatherCity_) weatherCity_();
}

void ListingBoard::ChangeCity(const std::string& names, const std::string& code) {
  // names and code are captured by value, so the action keeps its own copies of the strings.
  Restart("city", [this, names, code] {
    SetCityLabel(names);
    app_.Session().SetCurrentCity(names, code);
    // feedPaused_ stays true while feed_->ChangeCity waits through WaitPump, and it is cleared
    // before the count text is set.
    feedPaused_ = true;
    feed_->ChangeCity([this](int waitMs) { WaitPump(waitMs); });
    InvalidateRect(feedList_.Handle(), nullptr, FALSE);
    feedPaused_ = false;
    SetFeedCountText(std::to_string(static_cast<unsigned>(feed_->FeedCount())));
  });
}

void ListingBoard::ApplyCityPick(const std::string& names, const std::string& code) {
  // When offline, the first pick only shows the notice; once the notice is visible, a pick goes
  // ahead.
  if (!notice_.Visible() && !app_.Online().Online()) {
    notice_.Show();
    return;
  }
  ChangeCity(names, code);
}

void ListingBoard::OnRegionDoubleClick(int control) {
  if (control == IDC_HOT_REGIONS) {
    HWND list = GetDlgItem(Handle(), IDC_HOT_REGIONS);
    const LRESULT index = SendMessageW(list, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL returns a negative value when nothing is selected.
    if (index < 0) return;
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    // One extra character for the terminating null that LB_GETTEXT writes, dropped again by the
    // resize below.
    std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
    // The item data holds the city code; hot-region picks skip the online check.
    const auto code = static_cast<unsigned long>(SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
    ChangeCity(Narrow(text), std::to_string(code));
    return;
  }
  if (!app_.Online().Online() && !notice_.Visible()) {
    notice_.Show();
    return;
  }
  HWND tree = GetDlgItem(Handle(), IDC_REGION_TREE);
  HTREEITEM selected = TreeView_GetSelection(tree);
  if (!selected) return;
  wchar_t text[64] = L"";
  TVITEMW item{};
  item.mask = TVIF_TEXT | TVIF_PARAM;
  item.hItem = selected;
  item.pszText = text;
  // Names longer than 63 characters come back cut to fit the buffer.
  item.cchTextMax = 64;
  if (!TreeView_GetItem(tree, &item)) return;
  ChangeCity(Narrow(text), std::to_string(static_cast<unsigned long>(item.lParam)));
}

}  // namespace ygz::ui
