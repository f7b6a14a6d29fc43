#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ygz {

// The name suggested for an exported list: the list's name and the local
// date, "收藏夹_2026-12-14.csv". Characters a Windows file name cannot hold
// (\ / : * ? " < > | and control characters) become "_", so a list named
// after a search ("[郑州/洛阳]钢材") still gives one plain file name.
std::string ExportFileName(std::string_view listName, std::int64_t nowMs);

}  // namespace ygz
