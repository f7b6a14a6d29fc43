#pragma once

#include <array>
#include <string>

namespace ygz {

// The three scripts the first start after an installation runs against the
// main database: the tool-bar buttons (and auto-login off), then the vehicle
// types, then the standard remarks of vehicle and cargo listings. Each is
// one text of several statements.
std::array<std::string, 3> PresetScripts();

// Tools that came after a database was made ("行情"): each one the
// ToolsSet of the main database lacks is added off the tool bar (isUse and
// isMainmenu 0), with the next id and sort, so that the tool-bar
// customisation offers it. A file that has them all is not written to.
// False when the table cannot be written.
[[nodiscard]] bool AddMissingTools(const std::string& mainDbPath);

}  // namespace ygz
