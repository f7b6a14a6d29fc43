/*
 * Unpacks the updater and the five contract templates from the program's "EXE" resources into the
 * install folder.
 */
#include "app/ui/support_files.h"

#include <system_error>

#include "base/utf8_path.h"
#include "controls/ui/resource_data.h"
#include "support_file_ids.h"

namespace ygz::ui {

namespace {

void Rewrite(int resource, const std::string& path) {
  const std::filesystem::path target = PathFromUtf8(path);
  std::error_code ignored;
  // Any old file is removed first, and a failed removal is ignored, so the resource write starts
  // from nothing.
  std::filesystem::remove(target, ignored);
  WriteResourceToFile(L"EXE", resource, target);
}

}  // namespace

void WriteSupportFiles(const std::string& installFolder) {
  Rewrite(IDR_UPDATER, installFolder + "Update.exe");
  const int contracts[] = {IDR_CONTRACT_1, IDR_CONTRACT_2, IDR_CONTRACT_3, IDR_CONTRACT_4, IDR_CONTRACT_5};
  // Resource i maps to "hyht" i+1: the first contract resource becomes "hyht1.doc".
  for (int i = 0; i < 5; ++i) Rewrite(contracts[i], installFolder + "hyht" + std::to_string(i + 1) + ".doc");
}

}  // namespace ygz::ui
