// The structured publish window against ygz-service: the composed text of
// both tabs, the refusals that send nothing, a publication that reaches the
// service, the history and the main window's feed, the daily limit and a
// failed exchange; the distance query. Screenshots of both tabs and the
// distance dialog.
#include <algorithm>
#include <string>
#include <vector>

#include "board/ui/listing_board.h"
#include "controls/ui/alert_sound_player.h"
#include "controls/ui/gdiplus_include.h"
#include "controls/ui/png_image.h"
#include "controls/ui/win_text.h"
#include "publish.h"
#include "publish/ui/publish_windows.h"
#include "publish/ui/structured_publish_window.h"
#include "publish_test_support.h"
#include "store/settings_tables.h"
#include "tools/ui/distance_dialog.h"
#include "win/support/window_screenshot.h"

namespace {

using ygz::ListingKind;
using ygz::test::DialogAnswerer;
using ygz::test::PumpUntil;
using ygz::ui::StructuredPublishWindow;

// The boxes Tick sets; it unticks any of them not listed.
constexpr int kBoxes[] = {IDC_PUB_COMPANY, IDC_PUB_TRUE_NAME, IDC_PUB_MOBILE, IDC_PUB_PHONE1, IDC_PUB_PHONE2,
                          IDC_PUB_OWN_PHONE_TICK};

class StructuredPublishTest : public ygz::test::PublishTest {
 protected:
  std::unique_ptr<StructuredPublishWindow> Open(HWND owner = nullptr) {
    auto window = std::make_unique<StructuredPublishWindow>(env_->App(), env_->MainDb());
    // Each sound's name is recorded before it plays, so tests can check which sound a publication
    // chose.
    window->SetSoundPlayer([this](std::string_view name) {
      sounds_.emplace_back(name);
      ygz::ui::PlayAlertSound(name);
    });
    EXPECT_NE(window->Create(owner), nullptr);
    ShowWindow(window->Handle(), SW_SHOW);
    UpdateWindow(window->Handle());
    return window;
  }

  // Ticks exactly these boxes and composes again.
  static void Tick(StructuredPublishWindow& window, std::vector<int> ticked) {
    for (int id : kBoxes) {
      const bool on = std::find(ticked.begin(), ticked.end(), id) != ticked.end();
      SendMessageW(GetDlgItem(window.Handle(), id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    // BM_SETCHECK sends no notification, so a click command for the company box makes the window
    // compose the preview again.
    Command(window.Handle(), IDC_PUB_COMPANY);
  }

  static void FillSteel(StructuredPublishWindow& window) {
    ygz::PlacePick shanghai;
    shanghai.places.push_back({"上海", 3101});
    window.ApplyPlacePick(IDC_PUB_DESTINATION, shanghai);
    window.ApplyValuePick(IDC_PUB_GOODS_TYPE, "钢材");
    window.ApplyValuePick(IDC_PUB_QUANTITY, "30");
    window.ApplyValuePick(IDC_PUB_UNIT, "吨");
    window.ApplyValuePick(IDC_PUB_VEHICLE_COUNT, "2");
    window.ApplyValuePick(IDC_PUB_VEHICLE_LENGTH, "9.6");
    window.ApplyValuePick(IDC_PUB_VEHICLE_TYPE, "平板车");
  }

  static void ClickTab(StructuredPublishWindow& window, ListingKind kind) {
    // Client points inside the two tab headers: x 60 for the cargo tab, x 200 for the vehicle tab,
    // both at y 45.
    const LPARAM at = kind == ListingKind::Cargo ? MAKELPARAM(60, 45) : MAKELPARAM(200, 45);
    SendMessageW(window.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(window.Handle(), WM_LBUTTONUP, 0, at);
  }

  std::string Text(const StructuredPublishWindow& window, int id) {
    return ygz::ui::GetWindowTextUtf8(GetDlgItem(window.Handle(), id));
  }

  std::vector<std::string> sounds_;
};

TEST_F(StructuredPublishTest, ComposesBothTabsFromThePicks) {
  ygz::ui::GdiplusSession gdiplus;
  auto window = Open();
  // The start city comes from the logged-in session.
  EXPECT_EQ(Text(*window, IDC_PUB_START), "郑州");
  Tick(*window, {});
  // With no pick and no box ticked, only the start and the arrow are composed.
  EXPECT_EQ(window->PreviewText(), "郑州->");
  // The session's captions; the second phone-list entry is shown too.
  EXPECT_EQ(Text(*window, IDC_PUB_COMPANY), "郑州顺达物流有限公司");
  EXPECT_EQ(Text(*window, IDC_PUB_PHONE1), "0371-63521234");
  EXPECT_EQ(Text(*window, IDC_PUB_PHONE2), "0371-63521235");
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(window->Handle(), IDC_PUB_PHONE2)));

  FillSteel(*window);
  EXPECT_EQ(window->PreviewText(), "郑州->上海 有钢材30吨  求2辆9.6米平板车 ");
  Tick(*window, {IDC_PUB_COMPANY, IDC_PUB_MOBILE});
  // The two ticked boxes each add one blank at the end: one trailing blank before, three after.
  EXPECT_EQ(window->PreviewText(), "郑州->上海 有钢材30吨  求2辆9.6米平板车   ");
  EXPECT_TRUE(ygz::test::SaveScreenshot(window->Handle(), "publish_cargo"));

  RECT goods{}, vehicles{};
  GetWindowRect(GetDlgItem(window->Handle(), IDC_PUB_GOODS_TYPE), &goods);
  GetWindowRect(GetDlgItem(window->Handle(), IDC_PUB_VEHICLE_COUNT), &vehicles);
  // On the cargo tab the goods row sits above the vehicle row; after the switch the two rows trade
  // places.
  ASSERT_LT(goods.top, vehicles.top);
  ClickTab(*window, ListingKind::Vehicle);
  EXPECT_EQ(window->Form().kind, ListingKind::Vehicle);
  EXPECT_FALSE(window->Form().destination.chosen) << "the tab switch resets the form";
  RECT goodsAfter{}, vehiclesAfter{};
  GetWindowRect(GetDlgItem(window->Handle(), IDC_PUB_GOODS_TYPE), &goodsAfter);
  GetWindowRect(GetDlgItem(window->Handle(), IDC_PUB_VEHICLE_COUNT), &vehiclesAfter);
  EXPECT_EQ(goodsAfter.top, vehicles.top);
  EXPECT_EQ(vehiclesAfter.top, goods.top);
  Tick(*window, {});
  FillSteel(*window);
  // On the vehicle tab 有 comes before the vehicles and 求 before the goods, the reverse of the
  // cargo tab.
  EXPECT_EQ(window->PreviewText(), "郑州->上海 有2辆9.6米平板车  求钢材30吨 ");
  window->ApplyValuePick(IDC_PUB_REMARK, "三不超 请打手机 ");
  Tick(*window, {IDC_PUB_PHONE1, IDC_PUB_PHONE2});
  // The remark keeps its own trailing blank, and the two ticked phones add two more.
  EXPECT_EQ(window->PreviewText(), "郑州->上海 有2辆9.6米平板车  求钢材30吨  三不超 请打手机   ");
  EXPECT_TRUE(ygz::test::SaveScreenshot(window->Handle(), "publish_vehicle"));

  // An empty pick resets the field to its placeholder.
  window->ApplyValuePick(IDC_PUB_VEHICLE_TYPE, "");
  EXPECT_EQ(Text(*window, IDC_PUB_VEHICLE_TYPE), "车辆类型");
  EXPECT_FALSE(window->Form().vehicleType.chosen);
}

TEST_F(StructuredPublishTest, TheFontButtonReopensTheFormInTheOtherTemplate) {
  auto window = Open();
  ClickTab(*window, ListingKind::Vehicle);
  FillSteel(*window);
  Tick(*window, {IDC_PUB_MOBILE});
  const std::string preview = window->PreviewText();
  // The font button ends this window with kSwitchTemplate and sets the global big-font flag; Carry
  // hands the form to a window built in the other template.
  Command(window->Handle(), IDC_PUB_FONT);
  ASSERT_TRUE(window->Ended());
  EXPECT_EQ(window->Result(), StructuredPublishWindow::kSwitchTemplate);
  ASSERT_TRUE(ygz::ui::BigFontFlag());

  StructuredPublishWindow big(env_->App(), env_->MainDb(), window->Carry());
  ASSERT_NE(big.Create(nullptr), nullptr);
  EXPECT_EQ(ygz::ui::GetWindowTextUtf8(GetDlgItem(big.Handle(), IDC_PUB_FONT)), "小字体");
  EXPECT_EQ(big.Form().kind, ListingKind::Vehicle);
  EXPECT_EQ(big.Form().destinationCodes, "3101");
  Tick(big, {IDC_PUB_MOBILE});
  // The same picks and ticks compose the same text in the big template.
  EXPECT_EQ(big.PreviewText(), preview);
  RECT goods{}, vehicles{};
  GetWindowRect(GetDlgItem(big.Handle(), IDC_PUB_GOODS_TYPE), &goods);
  GetWindowRect(GetDlgItem(big.Handle(), IDC_PUB_VEHICLE_COUNT), &vehicles);
  EXPECT_LT(vehicles.top, goods.top) << "the vehicle row follows 有 on the vehicle tab";
  // The flag is global, so it is cleared to let later tests open the small template.
  ygz::ui::BigFontFlag() = false;
}

TEST_F(StructuredPublishTest, OwnPhoneAndAutoResendBoxes) {
  auto window = Open();
  HWND edit = GetDlgItem(window->Handle(), IDC_PUB_OWN_PHONE);
  HWND tick = GetDlgItem(window->Handle(), IDC_PUB_OWN_PHONE_TICK);
  SetWindowTextW(edit, L"");
  // An empty own-phone field leaves its tick box disabled.
  EXPECT_FALSE(IsWindowEnabled(tick));
  Command(window->Handle(), IDC_PUB_OWN_PHONE_TICK);
  EXPECT_NE(SendMessageW(tick, BM_GETCHECK, 0, 0), BST_CHECKED) << "an empty field cannot be ticked";
  // Keys go through the window's filter as the program's message loop hands them over.
  for (wchar_t key : std::wstring(L"020-x-5")) {
    MSG msg{edit, WM_CHAR, key, 0, 0, {}};
    // A true return means the window's filter swallowed the key; only keys it lets through reach
    // the edit. Here x and one of the dashes are dropped, leaving "020-5".
    if (!window->PreTranslateMessage(msg)) SendMessageW(edit, WM_CHAR, key, 0);
  }
  EXPECT_EQ(ygz::ui::GetWindowTextUtf8(edit), "020-5");
  // Typing a number ticks and enables the box; clearing the field unticks it again.
  EXPECT_EQ(SendMessageW(tick, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_TRUE(IsWindowEnabled(tick));
  SetWindowTextW(edit, L"");
  EXPECT_NE(SendMessageW(tick, BM_GETCHECK, 0, 0), BST_CHECKED);

  // The box is cleared first, so the ticked state read afterwards comes from the command's
  // handling; the form then holds 20 sendings every 5 minutes.
  SendMessageW(GetDlgItem(window->Handle(), IDC_PUB_AUTO), BM_SETCHECK, BST_UNCHECKED, 0);
  Command(window->Handle(), IDC_PUB_AUTO);
  Command(window->Handle(), IDC_PUB_COMPANY);
  EXPECT_TRUE(window->Form().resend.ticked);
  EXPECT_EQ(window->Form().resend.count, 20);
  EXPECT_EQ(window->Form().resend.intervalMinutes, 5);
}

TEST_F(StructuredPublishTest, RefusalsSendNothing) {
  auto window = Open();
  DialogAnswerer answers(GetCurrentThreadId(), {window->Handle()});
  Tick(*window, {IDC_PUB_MOBILE});
  Command(window->Handle(), IDOK);  // no destination
  FillSteel(*window);
  Tick(*window, {IDC_PUB_COMPANY});
  Command(window->Handle(), IDOK);  // no phone
  // Five digits, while the refusal asks for more than six.
  SetWindowTextW(GetDlgItem(window->Handle(), IDC_PUB_OWN_PHONE), L"12345");
  Command(window->Handle(), IDOK);  // typed phone too short
  // Each refusal raises a message box, which the answerer closes and records.
  ASSERT_TRUE(PumpUntil([&] { return answers.Texts().size() == 3; }));
  const std::vector<std::string> expected = {"请选择地址!", "请选择电话!", "您输入的电话号码位数应大于6位!"};
  EXPECT_EQ(answers.Texts(), expected);
  EXPECT_TRUE(env_->Requests("4").empty());
  // A refused press leaves nothing in the draft box or the history.
  EXPECT_EQ(Scalar("select count(*) from Draftbox"), 0);
  EXPECT_EQ(Scalar("select count(*) from t_history"), 0);
}

TEST_F(StructuredPublishTest, PublishesToTheServiceAndTheListingTopsTheFeed) {
  {
    ygz::SystemSetTable settings;
    ASSERT_TRUE(settings.Open(env_->MainDb()));
    // The chosen sound must be the one played after a successful publication.
    ASSERT_TRUE(settings.ExeSQL("update SystemSet set releaseInfoVoiceprompts = ?", {std::string("声音3")}));
  }
  ygz::ui::ListingBoardOptions options;
  // A short poll interval lets the feed pick up the new listing quickly.
  options.feedTiming.pollIntervalMs = 300;
  options.screenWidth = 1024;
  ygz::ui::ListingBoard board(env_->App(), options);
  ASSERT_NE(board.Create(), nullptr);
  // The feed must already hold items, so that reaching the top later comes from a refresh after
  // publishing.
  ASSERT_TRUE(PumpUntil([&] { return board.FeedList().GetItemCount() > 0; }));

  auto window = Open(board.Handle());
  DialogAnswerer answers(GetCurrentThreadId(), {window->Handle(), board.Handle()});
  FillSteel(*window);
  Tick(*window, {IDC_PUB_COMPANY, IDC_PUB_MOBILE});
  const std::string preview = window->PreviewText();
  Command(window->Handle(), IDOK);
  ASSERT_TRUE(PumpUntil([&] { return !window->Publishing(); }));
  // gtest evaluates the streamed message only on failure, so front() is called only when a message
  // box was shown.
  EXPECT_TRUE(answers.Texts().empty()) << answers.Texts().front();

  const auto sent = env_->Requests("4");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["startCity"], "4101");
  EXPECT_EQ(sent[0]["endCity"], "3101");
  EXPECT_EQ(sent[0]["msgType"], "2");
  EXPECT_EQ(sent[0]["content"].asString(), preview);
  EXPECT_EQ(sent[0]["contacts"], " 郑州顺达物流有限公司 ");
  // Contacts and phone go out with a blank on each side.
  EXPECT_EQ(sent[0]["phone"], " 13903711234 ");

  // The history row's InfoId is the service's id for the listing; it is compared with the feed's
  // item data below.
  const std::int64_t id = Scalar("select InfoId from t_history");
  EXPECT_GT(id, 0);
  EXPECT_EQ(Scalar("select count(*) from t_history where releaseType = 1 and MsgType = 2 and Userid = 10001"), 1);
  EXPECT_EQ(sounds_, std::vector<std::string>{"声音3"});
  EXPECT_FALSE(window->Form().destination.chosen) << "the form is reset";
  EXPECT_EQ(Text(*window, IDC_PUB_DESTINATION), "目的地");
  EXPECT_EQ(window->PreviewText(), "郑州->  ");
  // The weights 1, 10 and 100 put three saved flags into one number; 11 means the company and
  // first phone are remembered as ticked and the second phone is not.
  EXPECT_EQ(Scalar("select Checkcontacter1 + Checkphone1 * 10 + Checkphone2 * 100 from SystemSet"), 11);

  ASSERT_TRUE(PumpUntil([&] {
    return board.FeedList().GetItemCount() > 0 && board.FeedList().GetItemData(0) == static_cast<std::int32_t>(id);
  })) << "the new listing tops the feed of 郑州";
  // The publish window, owned by the board, is destroyed while the board still exists.
  window.reset();
}

TEST_F(StructuredPublishTest, DailyLimitAndAFailedExchangeAreNoSuccess) {
  auto window = Open();
  DialogAnswerer answers(GetCurrentThreadId(), {window->Handle()});
  FillSteel(*window);
  Tick(*window, {IDC_PUB_MOBILE});
  SendMessageW(GetDlgItem(window->Handle(), IDC_PUB_AUTO), BM_SETCHECK, BST_UNCHECKED, 0);
  Command(window->Handle(), IDC_PUB_AUTO);  // 自动重发: a job only for an accepted listing

  // A single answer with state 2 means the daily limit was reached; the listing is not accepted.
  env_->Control("POST", "faults", R"({"kind":"reply","count":1,"reply":{"responseState":"0","state":2}})");
  Command(window->Handle(), IDOK);
  ASSERT_TRUE(PumpUntil([&] { return !window->Publishing() && answers.Texts().size() == 1; }));
  EXPECT_EQ(answers.Texts().back(), "您今天发布数目已经达到上限1000条.");
  EXPECT_EQ(Scalar("select count(*) from t_history"), 0);
  // No republish job is made, because none is made for a listing the service did not accept.
  EXPECT_EQ(env_->App().RepublishJobCount(), 0u);
  EXPECT_TRUE(window->Form().destination.chosen) << "the form stays";

  // Cut off after it was sent: it may be at the service, so it waits for the user.
  env_->Control("POST", "faults", R"({"kind":"drop","count":1})");
  // The connection is dropped once, after the request was sent.
  Command(window->Handle(), IDOK);
  ASSERT_TRUE(PumpUntil([&] { return !window->Publishing() && answers.Texts().size() == 2; }, 60000));
  // A dropped exchange is not sent again, so the two presses make two requests.
  EXPECT_EQ(env_->Requests("4").size(), 2u) << "each press sent once";
  EXPECT_EQ(answers.Texts().back(), ygz::kMaybePublishedText);
  EXPECT_EQ(Scalar("select count(*) from t_history"), 0);
  EXPECT_EQ(Scalar("select count(*) from Draftbox where fabufangsi = 2 and fabuno = '1' and divide = '4'"), 1);
  EXPECT_EQ(env_->App().RepublishJobCount(), 0u);
  EXPECT_TRUE(window->Form().destination.chosen);
  // No success sound plays for either press.
  EXPECT_TRUE(sounds_.empty());
}

TEST_F(StructuredPublishTest, DistanceQueryShowsTheServicesDistance) {
  ygz::ui::GdiplusSession gdiplus;
  ygz::ui::DistanceDialog dialog(env_->App(), env_->MainDb());
  ASSERT_NE(dialog.Create(nullptr), nullptr);
  ShowWindow(dialog.Handle(), SW_SHOW);
  DialogAnswerer answers(GetCurrentThreadId(), {dialog.Handle()});
  // An empty start is refused before any request is made.
  dialog.Query();
  ASSERT_TRUE(PumpUntil([&] { return answers.Texts().size() == 1; }));
  EXPECT_EQ(answers.Texts()[0], "出发地不能空！");
  dialog.SetPlace(IDC_DIST_START, "郑州");
  dialog.SetPlace(IDC_DIST_DESTINATION, "上海");
  dialog.Query();
  ASSERT_TRUE(PumpUntil([&] { return !dialog.Querying(); }));
  const std::string distance = ygz::ui::GetWindowTextUtf8(GetDlgItem(dialog.Handle(), IDC_DIST_RESULT));
  EXPECT_NE(distance.find("公里"), std::string::npos) << distance;
  ASSERT_EQ(env_->Requests("11").size(), 1u);
  EXPECT_EQ(env_->Requests("11")[0]["endCity"], "上海");
  UpdateWindow(dialog.Handle());
  EXPECT_TRUE(ygz::test::SaveScreenshot(dialog.Handle(), "distance_dialog"));

  // The publish window's 计算 with the destination placeholder sends nothing.
  auto window = Open();
  // With only the placeholder as destination, no distance query is sent and the field reports no
  // distance.
  Command(window->Handle(), IDC_PUB_MILEAGE_CALC);
  ASSERT_TRUE(PumpUntil([&] { return Text(*window, IDC_PUB_MILEAGE) == "没有查询到距离信息!"; }));
  EXPECT_EQ(env_->Requests("11").size(), 1u);
  FillSteel(*window);
  Command(window->Handle(), IDC_PUB_MILEAGE_CALC);
  ASSERT_TRUE(PumpUntil([&] { return Text(*window, IDC_PUB_MILEAGE) == distance; }));
  // The second route is answered from the local Distance table, so no request is added.
  EXPECT_EQ(env_->Requests("11").size(), 1u) << "known from the Distance table";
}

TEST_F(StructuredPublishTest, NoResultOutlivesWhatItWasFor) {
  auto window = Open();
  DialogAnswerer answers(GetCurrentThreadId(), {window->Handle()});
  FillSteel(*window);
  Tick(*window, {IDC_PUB_MOBILE});
  Command(window->Handle(), IDC_PUB_MILEAGE_CALC);
  ASSERT_TRUE(PumpUntil([&] { return Text(*window, IDC_PUB_MILEAGE).find("公里") != std::string::npos; }));
  // Another destination: the distance to 上海 goes.
  ygz::PlacePick luoyang;
  luoyang.places.push_back({"洛阳", 4103});
  window->ApplyPlacePick(IDC_PUB_DESTINATION, luoyang);
  // A new destination clears the distance shown for the old one.
  EXPECT_EQ(Text(*window, IDC_PUB_MILEAGE), "");
  // An answer for the route before a change is not shown for the new one.
  Command(window->Handle(), IDC_PUB_MILEAGE_CALC);
  // The same destination is picked again while the query is running, so its answer may belong to a
  // superseded route.
  window->ApplyPlacePick(IDC_PUB_DESTINATION, luoyang);
  ASSERT_TRUE(PumpUntil([&] { return IsWindowEnabled(GetDlgItem(window->Handle(), IDC_PUB_MILEAGE_CALC)) != FALSE; }));
  // An extra 100 ms of pumping lets a late answer arrive before the field is read.
  PumpUntil([] { return false; }, 100);
  const std::string shown = Text(*window, IDC_PUB_MILEAGE);
  // Either the stale answer was dropped or it arrived as a distance; no other text is accepted.
  EXPECT_TRUE(shown.empty() || shown.find("公里") != std::string::npos) << shown;

  Command(window->Handle(), IDOK);
  ASSERT_TRUE(PumpUntil([&] { return !window->Publishing(); }));
  EXPECT_EQ(Text(*window, IDC_PUB_STATUS), "发布成功");
  // The form is empty now: this press is refused, and "发布成功" goes.
  Command(window->Handle(), IDOK);
  ASSERT_TRUE(PumpUntil([&] { return answers.Texts().size() == 1; }));
  EXPECT_EQ(answers.Texts()[0], "请选择地址!");
  // A refused press also clears the earlier success status.
  EXPECT_EQ(Text(*window, IDC_PUB_STATUS), "");
}

TEST_F(StructuredPublishTest, ARememberedAutoResendShowsAndItsConfirmationLeadsToTheManager) {
  {
    ygz::SystemSetTable settings;
    ASSERT_TRUE(settings.Open(env_->MainDb()));
    // These remembered settings are auto resend on, every 10 minutes, 5 times.
    ASSERT_TRUE(settings.ExeSQL(
        "update SystemSet set CheckisAutoRelease = 1, CheckAutoReleaseTime = 10, CheckAutoReleaseCount = 5", {}));
  }
  int managerOpened = 0;
  ygz::ui::PublishWindows windows;
  windows.SetRepublishManager([&managerOpened](HWND) { ++managerOpened; });
  // The PublishWindows object lets the confirmation open the republish manager through the
  // callback above.
  StructuredPublishWindow window(env_->App(), env_->MainDb(), std::nullopt, &windows);
  ASSERT_NE(window.Create(nullptr), nullptr);
  ShowWindow(window.Handle(), SW_SHOW);
  // Before publishing: ticked, with the remembered numbers, and said so.
  EXPECT_EQ(SendMessageW(GetDlgItem(window.Handle(), IDC_PUB_AUTO), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(window.Handle(), IDC_PUB_AUTO)));
  EXPECT_EQ(Text(window, IDC_PUB_STATUS), "已按上次的选择勾选“自动重发”");
  EXPECT_TRUE(ygz::test::SaveScreenshot(window.Handle(), "structured_publish_remembered_resend"));

  DialogAnswerer answers(GetCurrentThreadId(), {window.Handle()});
  FillSteel(window);
  Tick(window, {IDC_PUB_MOBILE});
  Command(window.Handle(), IDOK);
  // Closing the confirmation with OK opens the manager, counted once here.
  ASSERT_TRUE(PumpUntil([&] { return answers.Texts().size() == 1 && managerOpened == 1; }));
  EXPECT_EQ(answers.Texts()[0],
            "发布成功。此信息将每10分钟自动重发一次，共5次。\n点“确定”打开重发管理，可查看或停止自动重发。");
  EXPECT_EQ(env_->App().RepublishJobCount(), 1u);
}

}  // namespace
