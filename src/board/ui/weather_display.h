#pragma once

#include <memory>
#include <string>

#include <windows.h>

#include "board/ui/weather_popup.h"
#include "controls/ui/win_handles.h"

namespace ygz {
class ClientApp;
}

namespace ygz::ui {

class ListingBoard;

// The weather beside the city label of the main window: asked for the
// label's first city at start and at every city change (off the window's
// thread; a newer request wins), shown as "5-12   晴" on label 1122 with
// its picture 1248, both hidden until an answer came. While the pointer
// rests on the picture the forecast pop-up shows.
class WeatherDisplay {
 public:
  WeatherDisplay(ListingBoard& board, ClientApp& app);
  ~WeatherDisplay();
  WeatherDisplay(const WeatherDisplay&) = delete;
  WeatherDisplay& operator=(const WeatherDisplay&) = delete;

  // The picture number shown (0: the weather is hidden).
  int PictureNumber() const { return pictureNumber_; }
  // Answers to requests still under way.
  int Pending() const { return pending_; }
  WeatherPopup* Popup() const { return popup_ && !popup_->Ended() ? popup_.get() : nullptr; }
  // The main window's mouse-move handling, at a point on the screen.
  void PointerAt(POINT screen);

 private:
  void Request();

  ListingBoard& board_;
  ClientApp& app_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  int generation_ = 0;
  int pending_ = 0;
  int pictureNumber_ = 0;
  OwnedBitmap picture_;
  std::unique_ptr<WeatherPopup> popup_;
};

std::unique_ptr<WeatherDisplay> ConnectWeatherDisplay(ListingBoard& board, ClientApp& app);

}  // namespace ygz::ui
