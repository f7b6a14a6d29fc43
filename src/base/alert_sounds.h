#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace ygz {

// The six alert sounds a user can choose (stored by name in the settings) for publishing and for search
// matches; "声音1" … "声音6" are the program's wave resources 306 … 311.
inline constexpr std::array<std::string_view, 6> kAlertSoundNames = {"声音1", "声音2", "声音3",
                                                                    "声音4", "声音5", "声音6"};
inline constexpr int kFirstAlertSoundResource = 306;

// The wave resource of a sound name; 0 for any other text (no sound).
constexpr int AlertSoundResource(std::string_view name) {
  for (std::size_t i = 0; i < kAlertSoundNames.size(); ++i) {
    if (kAlertSoundNames[i] == name) return kFirstAlertSoundResource + static_cast<int>(i);
  }
  return 0;
}

}  // namespace ygz
