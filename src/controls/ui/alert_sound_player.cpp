/*
 * Maps a sound name to a resource id and plays that WAVE resource from the program's own module.
 * An id of 0, or no such resource, means nothing plays.
 */
#include "controls/ui/alert_sound_player.h"

#include <windows.h>
#include <mmsystem.h>

#include "base/alert_sounds.h"

namespace ygz::ui {

bool HasAlertSound(std::string_view name) {
  const int id = AlertSoundResource(name);
  return id != 0 && FindResourceW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), L"WAVE") != nullptr;
}

bool PlayAlertSound(std::string_view name) {
  if (!HasAlertSound(name)) return false;
  // SND_ASYNC returns at once, and SND_NODEFAULT prevents the system's default sound when playback
  // fails.
  return PlaySoundW(MAKEINTRESOURCEW(AlertSoundResource(name)), GetModuleHandleW(nullptr),
                    SND_RESOURCE | SND_ASYNC | SND_NODEFAULT) != FALSE;
}

}  // namespace ygz::ui
