#pragma once

#include <optional>
#include <string>
#include <vector>

// What the value pickers of the structured publishing window offer: fixed
// values for quantities, counts and lengths, the user's phrase lists for the
// rest, and the rules of building a value from clicked cells.
namespace ygz {

enum class PickerMode {
  GoodsType = 0,
  Quantity = 1,
  VehicleCount = 2,
  VehicleLength = 3,
  VehicleType = 4,
  Remark = 5,
  Unit = 6,
};

// Fixed values are typed in the edit from clicks; phrase lists can be added to and deleted from.
bool HasFixedValues(PickerMode mode);

// The phrase table of a mode (empty for the fixed modes).
std::string PhraseTableOf(PickerMode mode);

// The mode's values in order: the fixed list, or the phrase table's Names in
// table order, each once (empty when it cannot be read).
std::vector<std::string> PickerValues(const std::string& mainDbPath, PickerMode mode);

// Adds (unless the list holds it already) or deletes (every row of that Name)
// a phrase of the mode's table; false for a fixed mode, an empty phrase or a
// failed statement.
bool AddPhrase(const std::string& mainDbPath, PickerMode mode, const std::string& phrase);
bool DeletePhrase(const std::string& mainDbPath, PickerMode mode, const std::string& phrase);

// The edit text after clicking a cell of value clicked with the edit holding
// current: "大量" stands alone, lengths replace each other, digits add up.
std::string EditAfterClick(PickerMode mode, const std::string& current, const std::string& clicked);

}  // namespace ygz
