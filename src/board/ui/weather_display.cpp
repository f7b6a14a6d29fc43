/*
 * Shows today's weather beside the board's city label and opens the forecast pop-up while the
 * pointer is near the picture. The constructor hands the board two hooks: one calls Request, the
 * other passes mouse moves to PointerAt; the destructor clears them. Request hides the weather,
 * bumps generation_ and runs a fetch on the board's worker. Its completion shows picture and text
 * only if the display still lives and no newer request has started.
 */
#include "board/ui/weather_display.h"

#include <algorithm>

#include "app/client_app.h"
#include "board/ui/board_skin.h"
#include "board/ui/listing_board.h"
#include "board/ui/weather_icon.h"
#include "board/weather_report.h"
#include "cities/city_directory.h"
#include "controls/ui/win_text.h"
#include "main_window.h"

namespace ygz::ui {

WeatherDisplay::WeatherDisplay(ListingBoard& board, ClientApp& app) : board_(board), app_(app) {
  // The second hook reads lparam as signed 16-bit client coordinates of the board and returns
  // false for every message.
  board_.SetWeatherHooks([this] { Request(); },
                         [this](UINT message, WPARAM, LPARAM lparam) {
                           if (message == WM_MOUSEMOVE) {
                             POINT at{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
                             ClientToScreen(board_.Handle(), &at);
                             PointerAt(at);
                           }
                           return false;
                         });
}

WeatherDisplay::~WeatherDisplay() {
  *alive_ = false;
  board_.SetWeatherHooks(nullptr, nullptr);
  popup_.reset();
}

void WeatherDisplay::Request() {
  HWND window = board_.Handle();
  if (!window) return;
  ShowWindow(GetDlgItem(window, IDC_WEATHER_TEXT), SW_HIDE);
  ShowWindow(GetDlgItem(window, IDC_WEATHER_PICTURE), SW_HIDE);
  // Reset so PictureNumber reports the weather hidden until a new answer is shown.
  pictureNumber_ = 0;
  const std::string label = board_.CityLabel();
  // The label's first city; an unknown name never asks for the whole country.
  const std::optional<std::string> known = CityCodeForName(board_.MainDbPath(), label.substr(0, label.find(' ')));
  // Bumped even when the city is unknown, so an answer still in flight for the previous city is
  // ignored.
  ++generation_;
  if (!known) return;
  const std::string code = *known;
  const UserSessionData session = app_.Session().Snapshot();
  const int generation = generation_;
  // Only decremented by a completion that runs while the display lives.
  ++pending_;
  board_.Work().Run<WeatherOutcome>("weather (21)",
      [&app = app_, session, code] { return FetchWeather(*app.NewRequestClient(), session, code); },
      [this, alive = alive_, generation](WeatherOutcome& outcome) {
        if (!*alive) return;
        --pending_;
        // Stale, failed or refused answers all leave the weather hidden.
        if (generation != generation_ || outcome.state != WeatherOutcome::State::Received) return;
        const WeatherDay& today = outcome.report.today;
        const std::optional<int> number = WeatherPictureNumber(today.type);
        if (!number) return;
        HWND board = board_.Handle();
        HWND picture = GetDlgItem(board, IDC_WEATHER_PICTURE);
        RECT place;
        GetClientRect(picture, &place);
        // Square icon whose side is the smaller of the control's client width and height.
        picture_ = DrawWeatherIcon(today.type, std::min(place.right, place.bottom), kStripColour);
        if (!picture_) return;
        // picture_ keeps the bitmap the control shows.
        SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture_.Get()));
        pictureNumber_ = *number;
        SetWindowTextUtf8(GetDlgItem(board, IDC_WEATHER_TEXT), WeatherLabelText(today));
        ShowWindow(GetDlgItem(board, IDC_WEATHER_TEXT), SW_SHOW);
        ShowWindow(picture, SW_SHOW);
      });
}

void WeatherDisplay::PointerAt(POINT screen) {
  HWND picture = GetDlgItem(board_.Handle(), IDC_WEATHER_PICTURE);
  if (!picture || !IsWindowVisible(picture)) return;
  RECT area;
  GetWindowRect(picture, &area);
  // The hover area is the picture widened 30 pixels upward and 20 downward.
  area.top -= 30;
  area.bottom += 20;
  const bool inside = PtInRect(&area, screen) != FALSE;
  // A pop-up is dropped once the pointer leaves the area or the pop-up has ended itself; a live
  // one is kept while the pointer stays inside.
  if (popup_ && (!inside || popup_->Ended())) {
    popup_.reset();
    return;
  }
  if (!inside || popup_) return;
  popup_ = std::make_unique<WeatherPopup>(app_, board_.MainDbPath(), board_.CityLabel());
  HWND window = popup_->Create(board_.Handle());
  if (!window) {
    popup_.reset();
    return;
  }
  // Just below the widened picture, so the weather it explains stays in view.
  RECT picturePlace;
  GetWindowRect(picture, &picturePlace);
  // Left edge 20 pixels left of the picture, top at the area's lower edge, 20 pixels below the
  // picture.
  SetWindowPos(window, nullptr, picturePlace.left - 20, area.bottom, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(window, SW_SHOWNOACTIVATE);
}

std::unique_ptr<WeatherDisplay> ConnectWeatherDisplay(ListingBoard& board, ClientApp& app) {
  return std::make_unique<WeatherDisplay>(board, app);
}

}  // namespace ygz::ui
