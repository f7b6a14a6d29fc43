// The weather beside the city label and its forecast pop-up, in the main
// window logged in as demo (郑州, 4101) against the ygz-service of the
// fixture, whose weather the control call sets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "board/ui/listing_board.h"
#include "board/ui/weather_display.h"
#include "board_test_support.h"
#include "controls/ui/background_tasks.h"
#include "controls/ui/png_image.h"
#include "controls/ui/win_text.h"
#include "main_window.h"
#include "weather.h"
#include "win/support/window_screenshot.h"

namespace {

using ygz::test::BoardEnvironment;
using ygz::test::PumpUntil;

// Four days of forecast for city 4101, in order. The first day gives the label text and the first
// pop-up row. The other three fill the 明天, 后天 and 大后天 rows in array order, so reordering them
// breaks the assertions below.
constexpr const char* kZhengzhou = R"({"cityCode": "4101", "days": [
  {"minTemp": 5, "maxTemp": 12, "info": "晴", "type": 3},
  {"minTemp": -2, "maxTemp": 6, "info": "小雪", "type": 14},
  {"minTemp": 8, "maxTemp": 15, "info": "多云", "type": 1},
  {"minTemp": 10, "maxTemp": 18, "info": "雾", "type": 18}]})";

// Owns the logged-in environment, the board window and the weather display connected to that
// board. TearDown releases them in the reverse order of their use.
class WeatherTest : public ::testing::Test {
 protected:
  // StartLoggedIn fills env_. The reset control call then clears service state left by earlier
  // tests, so each test sets its own weather before opening the board.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ygz::test::StartLoggedIn(env_));
    env_->Control("POST", "reset");
  }
  // weather_ is connected to the board, so it goes first. Background work is drained before env_
  // is released, so no task still running can reach the environment it was started with.
  void TearDown() override {
    weather_.reset();
    board_.reset();
    ygz::ui::WaitForBackgroundWork();
    env_.reset();
  }
  // Builds the board at a fixed 1024-pixel width so layout and screenshots stay comparable. It
  // connects the weather display before Create so the first weather request starts with the
  // window. Then it pumps messages until no request is pending.
  HWND Open() {
    ygz::ui::ListingBoardOptions options;
    options.screenWidth = 1024;
    board_ = std::make_unique<ygz::ui::ListingBoard>(env_->App(), options);
    weather_ = ygz::ui::ConnectWeatherDisplay(*board_, env_->App());
    HWND window = board_->Create();
    EXPECT_NE(window, nullptr);
    // The wait is on the pending count, not on visibility, so a reply that leaves the weather
    // hidden still lets Open return.
    EXPECT_TRUE(PumpUntil([&] { return weather_->Pending() == 0; }));
    return window;
  }
  // Reads the UTF-8 text of a child control found by its id.
  std::string Text(HWND window, int id) { return ygz::ui::GetWindowTextUtf8(GetDlgItem(window, id)); }
  // Gives screen coordinates of the weather picture's centre, which PointerAt takes as the pointer
  // position.
  POINT PictureCentre() {
    RECT r;
    GetWindowRect(GetDlgItem(board_->Handle(), IDC_WEATHER_PICTURE), &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  std::unique_ptr<BoardEnvironment> env_;
  std::unique_ptr<ygz::ui::ListingBoard> board_;
  std::unique_ptr<ygz::ui::WeatherDisplay> weather_;
};

TEST_F(WeatherTest, LabelShowsTodayAndThePopUpTheNextDays) {
  // The GDI+ session lives for the whole test because screenshots are saved below.
  ygz::ui::GdiplusSession gdiplus;
  env_->Control("POST", "weather", kZhengzhou);
  HWND window = Open();
  EXPECT_EQ(weather_->PictureNumber(), 222);
  // The label is min, "-", max, three spaces, then the info text, here from 5, 12 and 晴 of the
  // first day.
  EXPECT_EQ(Text(window, IDC_WEATHER_TEXT), "5-12   晴");
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, IDC_WEATHER_TEXT)));
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, IDC_WEATHER_PICTURE)));
  // The last recorded "21" request must carry the logged-in user and the session's city code.
  const auto asked = env_->Requests("21");
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back()["cityWeather"].asString(), "4101");
  EXPECT_EQ(asked.back()["userName"].asString(), "demo");

  EXPECT_TRUE(ygz::test::SaveScreenshot(window, "weather_label"));

  // Hovering the picture creates the pop-up, which then waits for its own answer, so Answered is
  // pumped before any text is read.
  weather_->PointerAt(PictureCentre());
  ygz::ui::WeatherPopup* popup = weather_->Popup();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return popup->Answered(); }));
  HWND shown = popup->Handle();
  EXPECT_EQ(Text(shown, IDC_WEATHER_PLACE), "郑州");
  // The pop-up's today row uses "/" where the label uses "-", and keeps three trailing spaces. The
  // info text sits in a control of its own.
  EXPECT_EQ(Text(shown, IDC_WEATHER_TODAY_TEMPS), "5/12   ");
  EXPECT_EQ(Text(shown, IDC_WEATHER_TODAY_INFO), "晴");
  // The day rows take their prefixes in array order, and the minus sign of -2 is kept as written.
  EXPECT_EQ(Text(shown, IDC_WEATHER_DAY1_TEMPS), "明天 -2/6   ");
  EXPECT_EQ(Text(shown, IDC_WEATHER_DAY2_TEMPS), "后天 8/15   ");
  EXPECT_EQ(Text(shown, IDC_WEATHER_DAY3_TEMPS), "大后天 10/18   ");
  EXPECT_EQ(Text(shown, IDC_WEATHER_DAY3_INFO), "雾");
  // One picture number per day, in array order. The first matches the label's 222.
  EXPECT_EQ(popup->Pictures(), (std::array<int, 4>{222, 233, 220, 237}));
  EXPECT_TRUE(ygz::test::SaveScreenshot(shown, "weather_popup"));

  // Still inside the widened picture (30 pixels above it), then away.
  POINT above = PictureCentre();
  above.y -= 25;
  weather_->PointerAt(above);
  // Hovering within the widened margin returns the same pop-up object rather than building a new
  // one.
  EXPECT_EQ(weather_->Popup(), popup);
  // A point 400 pixels right and 300 down is outside both the picture and its margin, so the
  // pop-up is gone.
  weather_->PointerAt(POINT{above.x + 400, above.y + 300});
  EXPECT_EQ(weather_->Popup(), nullptr);
}

// With day type 30 the picture number stays 0, and both label and picture stay hidden.
TEST_F(WeatherTest, UnknownTypeLeavesTheWeatherHiddenAndARefusalClosesThePopUp) {
  env_->Control("POST", "weather", R"({"cityCode": "4101", "days": [{"minTemp": 1, "maxTemp": 2, "info": "?", "type": 30}]})");
  HWND window = Open();
  EXPECT_EQ(weather_->PictureNumber(), 0);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDC_WEATHER_TEXT)));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDC_WEATHER_PICTURE)));

  // The good forecast is set first. ChangeCity to the same city then sends a new request, and the
  // pump shows the display recovering from the hidden state.
  env_->Control("POST", "weather", kZhengzhou);
  board_->ChangeCity("郑州", "4101");
  ASSERT_TRUE(PumpUntil([&] { return weather_->PictureNumber() == 222; }));
  // The city loses its weather: the service refuses, the pop-up goes.
  env_->Control("POST", "weather", R"({"cityCode": "4101", "days": []})");
  weather_->PointerAt(PictureCentre());
  ASSERT_NE(weather_->Popup(), nullptr);
  EXPECT_TRUE(PumpUntil([&] { return weather_->Popup() == nullptr; }));
}

// The board is built by hand because Open would wait for the pending count to reach zero, and that
// count is what this test inspects.
TEST_F(WeatherTest, WindowAnswersWhileTheServiceDoesNotAndTheWeatherStaysHidden) {
  env_->Control("POST", "weather", kZhengzhou);
  // Tells the service to drop requests, with a count large enough to cover every request this test
  // makes.
  env_->Control("POST", "faults", R"({"kind": "drop", "count": 1000})");
  ygz::ui::ListingBoardOptions options;
  options.screenWidth = 1024;
  board_ = std::make_unique<ygz::ui::ListingBoard>(env_->App(), options);
  weather_ = ygz::ui::ConnectWeatherDisplay(*board_, env_->App());
  HWND window = board_->Create();
  ASSERT_NE(window, nullptr);
  // The window is there while its request still goes on elsewhere.
  ASSERT_EQ(weather_->Pending(), 1);
  // Up to 60000 ms is allowed because the count reaches zero only once the unanswered request is
  // given up.
  ASSERT_TRUE(PumpUntil([&] { return weather_->Pending() == 0; }, 60000));
  EXPECT_EQ(weather_->PictureNumber(), 0);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDC_WEATHER_TEXT)));
  // Clears the faults so later tests against the same service get answers. This runs only if the
  // assertions above passed.
  env_->Control("POST", "faults", R"({"kind": "none", "count": 0})");
}

// A "21" reply of today's weather in 郑州 with one member written as `value`.
std::string Today(const std::string& member, const std::string& value) {
  // WithMember writes the given value into the named member of a day whose temperatures are quoted
  // text. The cases below expect "6-12" from those, so quoted temperatures are shown, while a
  // quoted type hides the weather.
  const std::string day = ygz::test::WithMember(
      R"({"dayInfo": "今天", "minTemp": "6", "maxTemp": "12", "info": "晴", "type": 3})", member, value);
  // Wraps the day in a whole reply with state 0 and an empty nextWeather.
  return R"({"responseType": 21, "responseState": 0, "message": "", "weather": )" + day + R"(, "nextWeather": []})";
}

TEST_F(WeatherTest, HostileRepliesHideTheWeatherOrShowOnlyCleanText) {
  env_->Control("POST", "weather", kZhengzhou);
  // Opening first makes every case start from shown weather with picture 222.
  HWND window = Open();
  ASSERT_EQ(weather_->PictureNumber(), 222);
  // One reply to feed the display, and the label it should leave.
  struct Case {
    const char* name;
    std::string reply;  // a JSON object, or bytes as they stand (raw)
    bool raw;
    std::string label;  // empty: the weather is hidden
  };
  // The UTF-8 encoding of U+FFFD, the replacement character. The non-UTF-8 case expects one for
  // each of its four bytes.
  const std::string fffd = "\xEF\xBF\xBD";
  // Out-of-range numbers, wrong JSON types, a 1 MiB text and an array for the day all expect
  // hidden weather. The U+202E/U+202C pair is expected to vanish and leave plain 晴.
  const std::vector<Case> cases = {
      {"type 1e19", Today("type", "1e19"), false, ""},
      {"type 2^31 + a little", Today("type", "3000000000"), false, ""},
      {"type a text", Today("type", R"("3")"), false, ""},
      {"temperature an array", Today("minTemp", "[5]"), false, ""},
      {"text of a megabyte", Today("info", "\"" + std::string(1 << 20, 'x') + "\""), false, ""},
      {"today an array", R"({"responseType": 21, "responseState": 0, "weather": [1]})", false, ""},
      {"state 1e19", R"({"responseType": 21, "responseState": 1e19, "weather": {"type": 3}})", false, ""},
      {"bidi controls", Today("info", R"("\u202e晴\u202c")"), false, "6-12   晴"},
      {"bytes that are not UTF-8", Today("info", "\"\xB4\xF3\xD3\xEA\""), true, "6-12   " + fffd + fffd + fffd + fffd},
  };
  // For each case: clear the recorded requests, plan a single reply, send a request by re-choosing
  // the same city, then judge what is shown.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env_->Control("DELETE", "requests");
    // The plan call returns an empty string when the reply was accepted, otherwise a message that
    // ASSERT_EQ prints.
    ASSERT_EQ(c.raw ? env_->PlanRawReply("21", c.reply) : env_->PlanReply("21", c.reply), "");
    board_->ChangeCity("郑州", "4101");
    // Also requiring a recorded request keeps the wait from passing on the state that existed
    // before the planned reply was used.
    ASSERT_TRUE(PumpUntil([&] { return !env_->Requests("21").empty() && weather_->Pending() == 0; }));
    // != FALSE turns the BOOL into a bool so it compares with whether a label is expected.
    EXPECT_EQ(IsWindowVisible(GetDlgItem(window, IDC_WEATHER_TEXT)) != FALSE, !c.label.empty());
    if (!c.label.empty()) {
      EXPECT_EQ(Text(window, IDC_WEATHER_TEXT), c.label);
    }
    // The real weather comes back with the next answer.
    board_->ChangeCity("郑州", "4101");
    // Waiting for 222 again means the next case starts shown, so any hiding it finds is its own
    // doing.
    ASSERT_TRUE(PumpUntil([&] { return weather_->PictureNumber() == 222; }));
  }
}

}  // namespace
