/*
 * Stores the text the update server serves as its version file: a built-in default, a write that
 * goes through a sibling ".new" file and a rename, and a read of the whole file.
 */
#include "version_file.h"

#include <fstream>
#include <sstream>

namespace ygz::service {

std::string DefaultVersionFile() { return "[version]\r\nnewversion=2.1.0\r\n[mustupdate]\r\nmustupdate=0\r\n"; }

bool WriteVersionFile(const std::filesystem::path& file, std::string_view text) {
  std::filesystem::path temporary = file;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out.flush()) return false;
  }
  std::error_code error;
  // On POSIX the rename replaces the old file in one step, so a reader gets either the old text or
  // the whole new text.
  std::filesystem::rename(temporary, file, error);
  return !error;
}

std::optional<std::string> ReadVersionFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace ygz::service
