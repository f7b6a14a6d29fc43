#pragma once

// How other windows let the user pick places (the search conditions, the
// publishing windows, the distance query ...): fill PlacePickerOptions,
// call PickPlaces, and use the names and codes of the PlacePick it returns.
//
//   ygz::ui::PlacePickerOptions options;
//   options.kind = ygz::ChooserKind::Place;       // up to 40 destinations
//   options.preload = current;                    // what the form holds now
//   if (auto pick = ygz::ui::PickPlaces(owner, app.Paths().mainDb, options)) {
//     form.destinations = pick->places;           // names + codes, in list order
//   }
//
// PickPlaces returns nothing when the user left without accepting (a click
// outside the picker, the cancel button): keep what the form had. A place
// carries its region code whenever the directory has one; texts that are no
// directory row (a preloaded free text) carry none, never the empty code of
// the whole country. PlacePick::NamesText and CodesText give the texts the
// service and the tables store ("郑州 洛阳", "4101,4103").
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

#include "cities/place_choice.h"

namespace ygz::ui {

struct PlacePickerOptions {
  // Place: "请选择地点", up to 40; StartCity: "出发城市", up to 5;
  // Destination: "目的城市", up to 40, county entries trimmed (浦东新区 → 浦东新).
  ChooserKind kind = ChooserKind::Place;
  // One place at a time (the place picker only): a new choice replaces the
  // chosen one and the select-all buttons are hidden.
  bool single = false;
  // The field it opens for, on the screen: below it with the same left edge,
  // or above it when there is no room below; centred over the owner when
  // not given.
  std::optional<RECT> anchor;
  // Places shown as chosen when the picker opens.
  std::vector<PlaceChoice> preload;
};

// Runs the picker modally over owner on the main database; the chosen
// places when the user accepted with OK (within the limit), else nothing.
std::optional<PlacePick> PickPlaces(HWND owner, const std::string& mainDbPath, const PlacePickerOptions& options);

}  // namespace ygz::ui
