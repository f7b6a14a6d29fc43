#pragma once

#include <filesystem>
#include <string_view>

#include <windows.h>

namespace ygz::ui {

// The bytes of a resource of this program (empty when it is missing). The
// view stays valid for the life of the module.
std::string_view LoadResourceBytes(const wchar_t* type, int id, HMODULE module = nullptr);

// Writes a resource to a file, replacing it; false when the resource is
// missing or the file cannot be written.
bool WriteResourceToFile(const wchar_t* type, int id, const std::filesystem::path& path);

}  // namespace ygz::ui
