#pragma once

#include <array>
#include <string>

#include <windows.h>

#include "controls/ui/dialog_base.h"
#include "controls/ui/win_handles.h"

namespace ygz {
class ClientApp;
}

namespace ygz::ui {

// The forecast pop-up (template 1423) beside the weather of the main
// window: the city, today and the next three days. It asks the service
// itself, off its thread, when it opens; until the answer comes (or when
// the service cannot be reached) it shows its template texts. A refused
// request closes it, and so does the pointer leaving it.
class WeatherPopup final : public DialogBase {
 public:
  WeatherPopup(ClientApp& app, std::string mainDbPath, std::string cityLabel);
  ~WeatherPopup() override;
  // The picture numbers shown: today, then the next three days (0: none).
  const std::array<int, 4>& Pictures() const { return pictureNumbers_; }
  bool Answered() const { return answered_; }

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void Fetch();
  bool ShowPicture(int control, int type, int size, int index);

  ClientApp& app_;
  std::string path_;
  std::string cityLabel_;
  OwnedBrush background_;
  std::array<OwnedBitmap, 4> pictures_;
  std::array<int, 4> pictureNumbers_{};
  bool answered_ = false;
  bool tracking_ = false;
};

}  // namespace ygz::ui
