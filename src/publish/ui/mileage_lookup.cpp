/*
 * Clears the result, then refuses with a message when the start or destination text is empty.
 * Otherwise it disables the button and runs DistanceLookupWork through the background tasks. The
 * completion on the dialog's side enables the button again. It shows the distance, or a not-found
 * message for an empty answer, only if both fields still hold the texts the lookup was started
 * with.
 */
#include "publish/ui/mileage_lookup.h"

#include "controls/ui/win_text.h"
#include "publish/ui/publish_form_controls.h"
#include "tools/ui/distance_dialog.h"

namespace ygz::ui {

void LookUpMileage(BackgroundTasks& tasks, HWND dialog, ClientApp& app, const std::string& mainDbPath,
                   const MileageIds& ids) {
  SetWindowTextW(GetDlgItem(dialog, ids.result), L"");
  const std::string start = GetWindowTextUtf8(GetDlgItem(dialog, ids.start));
  const std::string destination = GetWindowTextUtf8(GetDlgItem(dialog, ids.destination));
  // Returning the void message call ends the lookup early, so the button stays enabled.
  if (start.empty()) return ShowPublishMessage(dialog, "出发地不能空！");
  if (destination.empty()) return ShowPublishMessage(dialog, "目的地不能空！");
  EnableWindow(GetDlgItem(dialog, ids.button), FALSE);
  tasks.Run<std::string>("distance (11)", DistanceLookupWork(app, mainDbPath, start, destination),
                         [dialog, ids, start, destination](std::string& distance) {
                           EnableWindow(GetDlgItem(dialog, ids.button), TRUE);
                           // A route changed meanwhile has no distance yet.
                           if (GetWindowTextUtf8(GetDlgItem(dialog, ids.start)) != start ||
                               GetWindowTextUtf8(GetDlgItem(dialog, ids.destination)) != destination)
                             return;
                           SetWindowTextUtf8(GetDlgItem(dialog, ids.result),
                                             distance.empty() ? "没有查询到距离信息!" : distance);
                         });
}

}  // namespace ygz::ui
