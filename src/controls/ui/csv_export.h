#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <windows.h>

#include "base/csv_writer.h"

namespace ygz::ui {

// "导出": asks where to save the list (the standard save dialog, the name
// suggested from the list's name and today's date), writes the CSV file
// whole or not at all (an existing file is replaced only by a complete
// one), and tells the user which happened and where. Nothing happens when
// the user cancels; a list without rows is not saved. True when written.
bool ExportCsv(HWND owner, std::string_view listName, const CsvWriter& csv, std::int64_t nowMs);

// Tests: while one lives, the save dialog is replaced by chooser, which gets
// the suggested file name and gives the path (nothing: cancelled).
class ScopedSavePathChooser {
 public:
  using Chooser = std::function<std::optional<std::filesystem::path>(HWND owner, const std::wstring& suggested)>;
  explicit ScopedSavePathChooser(Chooser chooser);
  ~ScopedSavePathChooser();
  ScopedSavePathChooser(const ScopedSavePathChooser&) = delete;
  ScopedSavePathChooser& operator=(const ScopedSavePathChooser&) = delete;

 private:
  Chooser previous_;
};

}  // namespace ygz::ui
