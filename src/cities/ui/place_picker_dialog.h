#pragma once

#include <optional>
#include <string>

#include "cities/place_choice.h"
#include "cities/ui/place_picker.h"
#include "controls/ui/dialog_base.h"

namespace ygz::ui {

// The place picker (template 141) and the start-city picker (template 671):
// provinces → cities → counties, the chosen list with its limit. Ends with
// IDOK when accepted (Pick() then holds the places) and IDCANCEL when left
// otherwise (a click outside, the cancel button of the start-city picker).
class PlacePickerDialog : public DialogBase {
 public:
  PlacePickerDialog(std::string mainDbPath, PlacePickerOptions options);
  ~PlacePickerDialog() override;

  const std::optional<PlacePick>& Pick() const { return pick_; }
  const ChosenPlaces& Chosen() const { return chosen_; }

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnInit();
  void OnCommand(int id, int code);
  void OnProvinceSelected();
  void OnCitySelected();
  // Double-click on a city or "添加" without a county: the city itself.
  void AddCity();
  // Double-click on a county, or "添加" after one: the county entry.
  void AddCounty();
  void AddAllCities();
  void AddAllCounties();
  void RemoveSelected();
  void Accept();
  void Add(PlaceChoice place);
  void RefreshChosen();
  std::optional<PlaceChoice> SelectedCity() const;

  std::string mainDbPath_;
  PlacePickerOptions options_;
  ChosenPlaces chosen_;
  std::optional<PlacePick> pick_;
  bool countyLast_ = false;
};

// "出发城市" (template 671): the picker of up to five start cities, as the
// search conditions open it.
class StartCityDialog final : public PlacePickerDialog {
 public:
  StartCityDialog(std::string mainDbPath, PlacePickerOptions options)
      : PlacePickerDialog(std::move(mainDbPath), AsStartCities(std::move(options))) {}

 private:
  static PlacePickerOptions AsStartCities(PlacePickerOptions options) {
    options.kind = ChooserKind::StartCity;
    return options;
  }
};

}  // namespace ygz::ui
