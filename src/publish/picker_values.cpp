/*
 * Supplies the values a picker lists, either fixed lists or phrases kept in one database table per
 * mode, and edits those phrase tables. EditAfterClick turns a clicked value into the field's new
 * text.
 */
#include "publish/picker_values.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <variant>

#include "store/phrase_tables.h"

namespace ygz {
namespace {

// A value that replaces the field's text rather than being appended to it.
constexpr const char* kLargeAmount = "大量";

// Shared by quantity and vehicle count; digits, "-" and "." are appended one click at a time.
const std::vector<std::string>& Digits() {
  static const std::vector<std::string> values = {"1", "2", "3", "4", "5", "6", "7",
                                                  "8", "9", "0", "大量", "-", "."};
  return values;
}

const std::vector<std::string>& Lengths() {
  static const std::vector<std::string> values = {"4",   "4.2", "4.3", "4.5", "4.8", "5",    "5.8",
                                                  "6",   "6.2", "6.8", "7",   "7.2", "7.4",  "7.6",
                                                  "7.8", "8",   "8.7", "8.8", "9",   "9.6",  "12.5",
                                                  "13",  "13.5", "16", "17.5"};
  return values;
}

// Only the four phrase modes have a table; every other mode, the fixed-value ones included, gets
// null, which callers treat as having no table.
std::unique_ptr<PhraseTable> TableOf(PickerMode mode) {
  switch (mode) {
    case PickerMode::GoodsType:
      return std::make_unique<PhrasesHplxTable>();
    case PickerMode::VehicleType:
      return std::make_unique<PhrasesCllxTable>();
    case PickerMode::Remark:
      return std::make_unique<PhrasesCyxxCarTable>();
    case PickerMode::Unit:
      return std::make_unique<PhrasesDwTable>();
    default:
      return nullptr;
  }
}

}  // namespace

bool HasFixedValues(PickerMode mode) {
  return mode == PickerMode::Quantity || mode == PickerMode::VehicleCount || mode == PickerMode::VehicleLength;
}

std::string PhraseTableOf(PickerMode mode) {
  const auto table = TableOf(mode);
  return table ? std::string(table->GetTableName()) : std::string();
}

std::vector<std::string> PickerValues(const std::string& mainDbPath, PickerMode mode) {
  if (mode == PickerMode::Quantity || mode == PickerMode::VehicleCount) return Digits();
  if (mode == PickerMode::VehicleLength) return Lengths();
  std::vector<std::string> values;
  const auto table = TableOf(mode);
  if (!table || !table->Open(mainDbPath)) return values;
  // A list shows each phrase once, also from a database that holds one twice.
  for (; !table->IsEOF(); table->MoveNext()) {
    // A linear search keeps the first occurrence of each name in table order.
    if (std::find(values.begin(), values.end(), table->Name) == values.end()) values.push_back(table->Name);
  }
  return values;
}

bool AddPhrase(const std::string& mainDbPath, PickerMode mode, const std::string& phrase) {
  const auto table = TableOf(mode);
  if (!table || phrase.empty()) return false;
  // "1=0" opens the table without selecting rows; it serves only for the statements below.
  table->SetFilter("1=0");
  if (!table->Open(mainDbPath)) return false;
  const std::string name(table->GetTableName());
  // A phrase already in the list is not added a second time.
  const auto present = table->QueryScalar("select count(*) from [" + name + "] where Name = ?", {phrase});
  // A failed count or a result that is not an integer counts as failure.
  if (!present || !std::holds_alternative<std::int64_t>(*present)) return false;
  // A phrase already present reports success without a second insert.
  if (std::get<std::int64_t>(*present) > 0) return true;
  return table->ExeSQL("insert into [" + name + "] (Name) values (?)", {phrase});
}

bool DeletePhrase(const std::string& mainDbPath, PickerMode mode, const std::string& phrase) {
  const auto table = TableOf(mode);
  if (!table || phrase.empty()) return false;
  table->SetFilter("1=0");
  if (!table->Open(mainDbPath)) return false;
  return table->ExeSQL("delete from [" + std::string(table->GetTableName()) + "] where Name = ?", {phrase});
}

std::string EditAfterClick(PickerMode mode, const std::string& current, const std::string& clicked) {
  // For example, current "1" with click "2" gives "12". A click of "大量" replaces the text, and so
  // does the next click after "大量". A vehicle length always replaces the text.
  if (clicked == kLargeAmount || current == kLargeAmount || mode == PickerMode::VehicleLength) return clicked;
  return current + clicked;
}

}  // namespace ygz
