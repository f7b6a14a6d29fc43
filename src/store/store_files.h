#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace ygz {

// File helpers of the bootstrap; paths are UTF-8 on every platform.
std::filesystem::path PathFromUtf8(const std::string& utf8);
bool FileExists(const std::string& path);
[[nodiscard]] bool ReadWholeFile(const std::string& path, std::string& bytes);
// Writes a new file: nothing happens when one of that name exists. The bytes
// go to a temporary file first, so a failed write never leaves a truncated
// database under the real name.
[[nodiscard]] bool WriteNewFile(const std::string& path, const std::string& bytes);

}  // namespace ygz
