/*
 * Reads resource bytes straight from the loaded module image and can write them out to a file.
 */
#include "controls/ui/resource_data.h"

#include <fstream>

namespace ygz::ui {

std::string_view LoadResourceBytes(const wchar_t* type, int id, HMODULE module) {
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
  if (!found) return {};
  HGLOBAL loaded = LoadResource(module, found);
  // Locked resource memory needs no unlocking or freeing; the view points into the module.
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return {};
  return {static_cast<const char*>(data), SizeofResource(module, found)};
}

bool WriteResourceToFile(const wchar_t* type, int id, const std::filesystem::path& path) {
  const std::string_view bytes = LoadResourceBytes(type, id);
  if (bytes.empty()) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing reports whether the buffered writes reached the file.
  return static_cast<bool>(out.flush());
}

}  // namespace ygz::ui
