/*
 * Finds a sound name's resource id from its position in kAlertSoundNames; 0 when unknown.
 */
#include "settings/alert_sounds.h"

namespace ygz {

int AlertSoundResource(std::string_view name) {
  for (std::size_t i = 0; i < kAlertSoundNames.size(); ++i) {
    if (kAlertSoundNames[i] == name) return kFirstAlertSoundResource + static_cast<int>(i);
  }
  return 0;
}

}  // namespace ygz
