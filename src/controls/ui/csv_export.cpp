/*
 * Saves a CSV list to a file the user picks. ExportCsv refuses an empty list, gets a path from
 * AskSavePath (the system save dialog, or a chooser a ScopedSavePathChooser put in place), writes
 * it through WriteWhole and reports the outcome in a BoardMessageBox. The chooser lives in one
 * function-local static that each ScopedSavePathChooser swaps in and puts back, so nested scopes
 * must end in reverse order.
 */
#include "controls/ui/csv_export.h"

#include <commdlg.h>

#include <fstream>
#include <system_error>

#include "base/export_file_name.h"
#include "controls/ui/board_message_box.h"
#include "platform/wide_text.h"

namespace ygz::ui {

namespace {

// Function-local static, so it exists before any scope uses it; while it holds an empty function
// the real dialog is shown.
ScopedSavePathChooser::Chooser& Replacement() {
  static ScopedSavePathChooser::Chooser chooser;
  return chooser;
}

std::optional<std::filesystem::path> AskSavePath(HWND owner, const std::wstring& suggested) {
  if (const auto& chooser = Replacement()) return chooser(owner, suggested);
  // The suggested name is copied over the start of a zero-filled buffer, so the dialog shows it as
  // the initial name and the following zeros end it; nMaxFile tells the dialog how far it may
  // write.
  std::wstring file(32768, L'\0');
  file.replace(0, suggested.size(), suggested);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = L"CSV 文件 (*.csv)\0*.csv\0所有文件 (*.*)\0*.*\0";
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrTitle = L"导出";
  dialog.lpstrDefExt = L"csv";
  // The dialog itself confirms overwriting, insists that the folder exists and leaves the
  // process's current directory unchanged.
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_EXPLORER;
  if (!GetSaveFileNameW(&dialog)) return std::nullopt;
  // c_str() stops at the first zero, so the buffer's unused tail is dropped.
  return std::filesystem::path(file.c_str());
}

// Writes beside the target first, then replaces it in one step, so a full
// disk or a file held open by a spreadsheet never leaves half a file.
bool WriteWhole(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::path part = path;
  // For example, report.csv is first written as report.csv.part in the same folder, which keeps
  // the later rename on one volume.
  part += L".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // close() flushes, so a failed write or flush shows here; the partial file is removed and an
    // existing target is untouched.
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(part, ignored);
      return false;
    }
  }
  // MOVEFILE_REPLACE_EXISTING puts the whole file in place in one step, and MOVEFILE_WRITE_THROUGH
  // returns only after the move is flushed. If the target is held open, the move fails and the
  // .part file is removed.
  if (MoveFileExW(part.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  std::error_code ignored;
  std::filesystem::remove(part, ignored);
  return false;
}

}  // namespace

bool ExportCsv(HWND owner, std::string_view listName, const CsvWriter& csv, std::int64_t nowMs) {
  if (csv.Rows() == 0) {
    BoardMessageBox(owner, L"列表中没有可导出的内容。", L"导出", MB_OK, MB_ICONINFORMATION);
    return false;
  }
  const auto path = AskSavePath(owner, Widen(ExportFileName(listName, nowMs)));
  if (!path) return false;
  if (!WriteWhole(*path, csv.Text())) {
    BoardMessageBox(owner, L"导出失败，文件没有写成：\n" + path->wstring() + L"\n请关闭正在使用它的程序或换一个位置再试。",
                    L"导出", MB_OK, MB_ICONINFORMATION);
    return false;
  }
  BoardMessageBox(owner, L"已导出 " + std::to_wstring(csv.Rows()) + L" 条到：\n" + path->wstring(), L"导出", MB_OK,
                  MB_ICONINFORMATION);
  return true;
}

// The current chooser moves into previous_ and the new one takes its place; the destructor moves
// previous_ back.
ScopedSavePathChooser::ScopedSavePathChooser(Chooser chooser) : previous_(std::move(Replacement())) {
  Replacement() = std::move(chooser);
}

ScopedSavePathChooser::~ScopedSavePathChooser() { Replacement() = std::move(previous_); }

}  // namespace ygz::ui
