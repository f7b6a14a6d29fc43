#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ygz::service {

// The update server's "/version.ini", kept as a file in the data folder.
// It announces the current client version until a test sets another text.
std::string DefaultVersionFile();
bool WriteVersionFile(const std::filesystem::path& file, std::string_view text);
// Nothing when the file has been removed (the server then answers 404).
std::optional<std::string> ReadVersionFile(const std::filesystem::path& file);

}  // namespace ygz::service
