#pragma once

#include <functional>
#include <string>

#include "app/client_app.h"
#include "controls/ui/dialog_base.h"

namespace ygz::ui {

// "里程查询" (template 556): the distance between two places picked with the
// place picker, through the distance lookup (asked off the window's thread).
class DistanceDialog final : public DialogBase {
 public:
  // showOffline: the main window's offline notice, shown at opening while
  // the service cannot be reached (the dialog opens all the same).
  DistanceDialog(ClientApp& app, std::string mainDbPath, std::function<void()> showOffline = {});
  ~DistanceDialog() override;

  // A place picked for the start (1071) or destination (1022) field.
  void SetPlace(int fieldId, const std::string& names);
  void Query();
  bool Querying() const { return querying_; }

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  bool PreTranslateMessage(MSG& msg) override;
  void PickPlace(int fieldId);

  ClientApp& app_;
  std::string mainDbPath_;
  std::function<void()> showOffline_;
  bool querying_ = false;
};

// The distance look-up as a window's background work: it owns its values,
// takes the session as it is now and sends through a request client of its
// own; "" when no distance was found.
std::function<std::string()> DistanceLookupWork(ClientApp& app, std::string mainDbPath, std::string start,
                                                std::string destination);

}  // namespace ygz::ui
