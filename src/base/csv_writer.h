#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ygz {

// A CSV file as spreadsheet programs read it: UTF-8 with a byte-order mark
// (so the Chinese is read as UTF-8), one record per line ended by CR LF, and
// a field that holds a quote, a comma or a line break enclosed in quotes with
// its quotes doubled (RFC 4180).
//
// Texts come from other users (listings, names), and a spreadsheet runs a
// field that starts with "=", "+", "-" or "@" as a formula; such a field gets
// a leading apostrophe, unless it is a plain number or phone number (digits,
// blanks and "+-().") that can do nothing as a formula.
class CsvWriter {
 public:
  explicit CsvWriter(const std::vector<std::string>& header);

  void AddRow(const std::vector<std::string>& fields);
  // Records added after the header.
  std::size_t Rows() const { return rows_; }
  const std::string& Text() const { return text_; }

 private:
  void AddRecord(const std::vector<std::string>& fields);
  void AddField(std::string_view field);

  std::string text_;
  std::size_t rows_ = 0;
};

}  // namespace ygz
