/*
 * Small file helpers that take UTF-8 path strings and convert each one through PathFromUtf8, so
 * non-ASCII folder names reach the platform unchanged. WriteNewFile uses FileExists and never
 * replaces an existing file. It writes the bytes to a neighbouring ".part" file and renames that
 * into place only after the whole write has been flushed.
 */
#include "store/store_files.h"

#include <fstream>

namespace ygz {

std::filesystem::path PathFromUtf8(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(PathFromUtf8(path), error);
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream in(PathFromUtf8(path), std::ios::binary);
  if (!in) return false;
  // Reaching the end of the stream sets only eofbit, so the result checks badbit alone to detect a
  // failed read.
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteNewFile(const std::string& path, const std::string& bytes) {
  if (FileExists(path)) return false;
  const std::filesystem::path target = PathFromUtf8(path);
  std::filesystem::path partial = target;
  partial += ".part";
  std::error_code error;
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(partial, error);
      return false;
    }
  }
  // The target is checked again because a file of that name may have appeared during the write,
  // and std::filesystem::rename would replace it.
  if (std::filesystem::exists(target, error)) {
    std::filesystem::remove(partial, error);
    return false;
  }
  std::filesystem::rename(partial, target, error);
  if (error) {
    std::filesystem::remove(partial, error);
    return false;
  }
  return true;
}

}  // namespace ygz
