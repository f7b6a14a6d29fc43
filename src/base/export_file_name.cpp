/*
 * Builds the suggested export file name from the list name, the local date and ".csv".
 */
#include "base/export_file_name.h"

#include <cstdio>

#include "base/local_time.h"

namespace ygz {

std::string ExportFileName(std::string_view listName, std::int64_t nowMs) {
  std::string name;
  for (const char c : listName) {
    // Bytes of 0x80 and above pass through, so UTF-8 Chinese characters survive.
    const auto byte = static_cast<unsigned char>(c);
    const bool forbidden = byte < 0x20 || c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' ||
                           c == '<' || c == '>' || c == '|';
    name += forbidden ? '_' : c;
  }
  // When the date cannot be converted it is left out, giving just "name.csv".
  if (const auto day = LocalTime(nowMs)) {
    char date[48];
    std::snprintf(date, sizeof date, "_%04d-%02d-%02d", day->tm_year + 1900, day->tm_mon + 1, day->tm_mday);
    name += date;
  }
  return name + ".csv";
}

}  // namespace ygz
