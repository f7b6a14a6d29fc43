/*
 * Dialog of the forecast pop-up. On WM_INITDIALOG it asks for the weather of the first city in its
 * label, and a received answer fills today's picture and texts and up to three following days
 * through kNextDays. One light brush paints the background and static texts, with the place label
 * in blue. The dialog ends itself when the pointer leaves it or the service refuses. pictures_
 * slot 0 holds today's bitmap and slots 1 to 3 the next days', so each stays held while its
 * control shows it.
 */
#include "board/ui/weather_popup.h"

#include "app/client_app.h"
#include "board/ui/weather_icon.h"
#include "board/weather_report.h"
#include "cities/city_directory.h"
#include "controls/ui/board_message_box.h"
#include "controls/ui/win_text.h"
#include "weather.h"

namespace ygz::ui {

namespace {

constexpr COLORREF kBackground = RGB(0xF2, 0xF8, 0xFF);
constexpr COLORREF kPlaceColour = RGB(0x00, 0x5E, 0xAF);

struct NextDay {
  int picture;
  int temps;
  int info;
  const char* prefix;
};
// Entry j pairs with report.next[j]: tomorrow, the day after, and the day after that.
constexpr NextDay kNextDays[] = {
    {IDC_WEATHER_DAY1_PICTURE, IDC_WEATHER_DAY1_TEMPS, IDC_WEATHER_DAY1_INFO, "明天 "},
    {IDC_WEATHER_DAY2_PICTURE, IDC_WEATHER_DAY2_TEMPS, IDC_WEATHER_DAY2_INFO, "后天 "},
    {IDC_WEATHER_DAY3_PICTURE, IDC_WEATHER_DAY3_TEMPS, IDC_WEATHER_DAY3_INFO, "大后天 "},
};

// The code of the label's first city (the label may list several);
// nothing for a name the directory does not know.
std::optional<std::string> FirstCityCode(const std::string& mainDbPath, const std::string& label) {
  // No space in the label yields the whole label; "北京 上海" yields "北京".
  return CityCodeForName(mainDbPath, label.substr(0, label.find(' ')));
}

}  // namespace

WeatherPopup::WeatherPopup(ClientApp& app, std::string mainDbPath, std::string cityLabel)
    : DialogBase(IDD_WEATHER_POPUP, DialogStyle{false, false}),
      app_(app),
      path_(std::move(mainDbPath)),
      cityLabel_(std::move(cityLabel)),
      background_(CreateSolidBrush(kBackground)) {}

// The window goes while the members it draws with are still alive.
WeatherPopup::~WeatherPopup() { DestroyWindowNow(); }

void WeatherPopup::Fetch() {
  const UserSessionData session = app_.Session().Snapshot();
  const std::optional<std::string> known = FirstCityCode(path_, cityLabel_);
  if (!known) return;  // the template texts stay
  const std::string code = *known;
  // Session and code are copied into the task; only the app is held by reference.
  Tasks().Run<WeatherOutcome>("weather (21)",
      [&app = app_, session, code] { return FetchWeather(*app.NewRequestClient(), session, code); },
      [this](WeatherOutcome& outcome) {
        // Set for every outcome, received or not.
        answered_ = true;
        // A refusal ends the pop-up; other unreceived states leave the template texts.
        if (outcome.state == WeatherOutcome::State::Refused) {
          End(IDCANCEL);
          return;
        }
        if (outcome.state != WeatherOutcome::State::Received) return;
        const WeatherDay& today = outcome.report.today;
        // Today's texts change only when its picture could be drawn; an unknown type keeps the
        // template.
        if (ShowPicture(IDC_WEATHER_TODAY_PICTURE, today.type, 32, 0)) {
          SetWindowTextUtf8(Item(IDC_WEATHER_PLACE), cityLabel_);
          SetWindowTextUtf8(Item(IDC_WEATHER_TODAY_TEMPS), ForecastTemperatures("", today));
          SetWindowTextUtf8(Item(IDC_WEATHER_TODAY_INFO), today.info);
        }
        // At most three days, even if the report carries more.
        for (std::size_t j = 0; j < outcome.report.next.size() && j < 3; ++j) {
          const WeatherDay& day = outcome.report.next[j];
          const NextDay& place = kNextDays[j];
          // Slot j + 1, after today's slot 0.
          if (!ShowPicture(place.picture, day.type, 20, static_cast<int>(j) + 1)) continue;
          SetWindowTextUtf8(Item(place.temps), ForecastTemperatures(place.prefix, day));
          SetWindowTextUtf8(Item(place.info), day.info);
        }
      });
}

// False when the type has no picture number or drawing fails; the control then keeps what it
// showed.
bool WeatherPopup::ShowPicture(int control, int type, int size, int index) {
  const std::optional<int> number = WeatherPictureNumber(type);
  if (!number) return false;
  OwnedBitmap& picture = pictures_[static_cast<std::size_t>(index)];
  picture = DrawWeatherIcon(type, size, kBackground);
  if (!picture) return false;
  SendMessageW(Item(control), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture.Get()));
  pictureNumbers_[static_cast<std::size_t>(index)] = *number;
  return true;
}

INT_PTR WeatherPopup::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      Fetch();
      // Returning FALSE from WM_INITDIALOG keeps the dialog manager from setting the default
      // focus.
      return FALSE;
    case WM_CTLCOLORDLG:
      return reinterpret_cast<INT_PTR>(background_.Get());
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wparam);
      // Transparent, so the text lies on the brush returned below.
      SetBkMode(dc, TRANSPARENT);
      const bool place = GetDlgCtrlID(reinterpret_cast<HWND>(lparam)) == IDC_WEATHER_PLACE;
      SetTextColor(dc, place ? kPlaceColour : RGB(0x33, 0x33, 0x33));
      return reinterpret_cast<INT_PTR>(background_.Get());
    }
    case WM_MOUSEMOVE:
      // One tracking request is armed at a time; hover and leave both clear tracking_, so the next
      // move arms it again.
      if (!tracking_) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE | TME_HOVER, Handle(), HOVER_DEFAULT};
        tracking_ = TrackMouseEvent(&track) != FALSE;
        if (!tracking_) BoardMessageBox(Handle(), L"鼠标事件捕捉失败！", L"提示", MB_OK, MB_ICONWARNING);
      }
      return TRUE;
    case WM_MOUSEHOVER:
      tracking_ = false;
      return TRUE;
    case WM_MOUSELEAVE:
      tracking_ = false;
      // Leaving ends the dialog, which WeatherDisplay's PointerAt then sees through Ended() and
      // drops the pop-up.
      End(IDOK);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace ygz::ui
