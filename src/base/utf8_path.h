#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ygz {

// Paths travel as UTF-8 text in memory. std::filesystem::path built from a
// plain std::string uses the ANSI code page on Windows, so always convert
// through these.
inline std::filesystem::path PathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string PathToUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace ygz
