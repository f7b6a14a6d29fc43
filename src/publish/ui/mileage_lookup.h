#pragma once

#include <windows.h>

#include <string>

#include "app/client_app.h"
#include "controls/ui/background_tasks.h"

// "计算里程" of the structured and keyboard publishing windows.
namespace ygz::ui {

struct MileageIds {
  int start, destination, button, result;
};

// Looks up the distance between the start and destination fields off the
// dialog's thread and shows it; the button rests while it runs.
void LookUpMileage(BackgroundTasks& tasks, HWND dialog, ClientApp& app, const std::string& mainDbPath,
                   const MileageIds& ids);

}  // namespace ygz::ui
