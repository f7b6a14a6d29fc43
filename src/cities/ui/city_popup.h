#pragma once

#include <functional>
#include <string>

#include "cities/place_choice.h"
#include "controls/ui/dialog_base.h"

namespace ygz::ui {

// The small city pop-up (template 1421): a province, then one of its cities.
// Made modeless with Create at the bottom-left corner of the control that
// was clicked. A double-click on a city, Enter or a click outside accepts
// the selected city and hands it (name and code) to the callback; without a
// selected city it closes and nothing changes. The window goes after that;
// the owner of the object checks Ended().
class CityPopup final : public DialogBase {
 public:
  using Chosen = std::function<void(const PlaceChoice& city)>;
  CityPopup(std::string mainDbPath, HWND anchor, Chosen chosen);
  ~CityPopup() override;

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void Accept();

  std::string mainDbPath_;
  HWND anchor_;
  Chosen chosen_;
};

}  // namespace ygz::ui
