#pragma once

#include <string>

namespace ygz::ui {

// Writes the updater "Update.exe" and the contract templates "hyht1.doc" to
// "hyht5.doc" into the install folder, replacing what is there. Failures are
// silent: the files are missing later, nothing else.
void WriteSupportFiles(const std::string& installFolder);

}  // namespace ygz::ui
