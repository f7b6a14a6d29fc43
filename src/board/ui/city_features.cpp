/*
 * Hooks two board commands: the city label shows a modeless city pop-up, and the region-list
 * command runs a modal dialog over the region tree and hot-region controls.
 */
#include "board/ui/city_features.h"

#include <memory>

#include "board/ui/listing_board.h"
#include "cities/ui/city_popup.h"
#include "cities/ui/region_list_dialog.h"
#include "main_window.h"

namespace ygz::ui {

void ConnectCityFeatures(ListingBoard& board, ClientApp&) {
  // One pop-up at a time; it lives until the next one or the window's end.
  auto popup = std::make_shared<std::unique_ptr<CityPopup>>();
  board.Features().Connect(IDC_CITY_LABEL, [&board, popup](HWND owner) {
    // While a pop-up is open, further clicks are ignored; once it has ended, the assignment below
    // destroys it and makes a new one.
    if (*popup && !(*popup)->Ended()) return;
    *popup = std::make_unique<CityPopup>(board.MainDbPath(), GetDlgItem(owner, IDC_CITY_LABEL),
                                         [&board](const PlaceChoice& city) {
                                           // A choice without a code is dropped; the code reaches
                                           // the board as decimal text.
                                           if (city.code) board.ApplyCityPick(city.name, std::to_string(*city.code));
                                         });
    if (HWND window = (*popup)->Create(owner)) ShowWindow(window, SW_SHOW);
  });
  board.Features().Connect(IDC_REGION_LISTS, [&board](HWND owner) {
    RegionListDialog dialog(board.MainDbPath(), GetDlgItem(owner, IDC_REGION_TREE), GetDlgItem(owner, IDC_HOT_REGIONS));
    dialog.DoModal(owner);
  });
}

}  // namespace ygz::ui
