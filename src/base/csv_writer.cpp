/*
 * Builds the whole CSV text in memory. The constructor writes the byte-order mark and the header
 * record, and each AddRow appends one record and counts it. Every field passes through the formula
 * check before it is quoted.
 */
#include "base/csv_writer.h"

namespace ygz {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool StartsLikeFormula(std::string_view field) {
  if (field.empty()) return false;
  const char first = field.front();
  // A leading tab or carriage return is also guarded, besides the four formula characters.
  if (first != '=' && first != '+' && first != '-' && first != '@' && first != '\t' && first != '\r') return false;
  // A field starting with '+' or '-' is guarded only when some character falls outside the number
  // set: "-12.5" and "+86 (10) 1234" stay as written, "-A1" gets the apostrophe.
  if (first == '+' || first == '-') {
    for (const char c : field) {
      const bool numeric = (c >= '0' && c <= '9') || c == ' ' || c == '+' || c == '-' || c == '(' || c == ')' ||
                           c == '.';
      if (!numeric) return true;
    }
    return false;
  }
  return true;
}

}  // namespace

CsvWriter::CsvWriter(const std::vector<std::string>& header) : text_(kByteOrderMark) { AddRecord(header); }

void CsvWriter::AddRow(const std::vector<std::string>& fields) {
  AddRecord(fields);
  ++rows_;
}

void CsvWriter::AddRecord(const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) text_ += ',';
    AddField(fields[i]);
  }
  text_ += "\r\n";
}

void CsvWriter::AddField(std::string_view field) {
  // In a quoted field the apostrophe goes inside the quotes, so it is still the first character of
  // the value.
  const std::string_view guard = StartsLikeFormula(field) ? "'" : "";
  if (field.find_first_of("\",\r\n") == std::string_view::npos) {
    text_ += guard;
    text_ += field;
    return;
  }
  text_ += '"';
  text_ += guard;
  for (const char c : field) {
    // Quotes are doubled: a"b is written as "a""b".
    if (c == '"') text_ += '"';
    text_ += c;
  }
  text_ += '"';
}

}  // namespace ygz
