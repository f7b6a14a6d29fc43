// The identity-card check against the stand-in's made-up test identities.
#include "tools/ui/id_card_check_dialog.h"

#include "tools_dialogs.h"
#include "tools_test.h"
#include "win/support/window_screenshot.h"

namespace ygz::test {
namespace {

using ui::IdCardCheckDialog;

constexpr char kFirstId[] = "990101199001010011";   // 测试甲
constexpr char kSecondId[] = "990102198502020022";  // 测试乙

class IdCardCheckTest : public ToolsTest {
 protected:
  HWND Open(IdCardCheckDialog& dialog) {
    HWND window = dialog.Create(nullptr);
    EXPECT_NE(window, nullptr);
    ShowWindow(window, SW_SHOW);
    // Opening starts a balance request of its own, so the test waits until none is pending.
    EXPECT_TRUE(PumpUntil([&] { return dialog.PendingRequests() == 0; }));
    return window;
  }
  void Check(IdCardCheckDialog& dialog, const std::string& name, const std::string& number) {
    SetText(dialog.Handle(), IDC_ID_CARD_NAME, name);
    SetText(dialog.Handle(), IDC_ID_CARD_NUMBER, number);
    // RunCheck starts the check as the button would, without waiting for the reply; Wait does
    // that.
    dialog.RunCheck();
  }
  void Wait(IdCardCheckDialog& dialog) { EXPECT_TRUE(PumpUntil([&] { return dialog.PendingRequests() == 0; })); }
};

TEST_F(IdCardCheckTest, OpensWithTheBalanceAndChecksNameAndNumberWithThePhoto) {
  IdCardCheckDialog dialog(Context());
  HWND window = Open(dialog);
  EXPECT_EQ(Text(window, IDC_ID_CARD_BALANCE), "账户余额:12.50元");
  EXPECT_EQ(Text(window, IDC_ID_CARD_PRICE), "查询一次5元。");
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, IDC_ID_CARD_CHECK_BOTH)));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDC_ID_CARD_CHECK_NUMBER)));

  Check(dialog, "测试甲", kFirstId);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, IDC_ID_CARD_CHECK_BOTH)));  // while the check runs
  Wait(dialog);
  EXPECT_EQ(Text(window, IDC_ID_CARD_AGREE), "一致 ");
  EXPECT_EQ(Text(window, IDC_ID_CARD_SEX), "男");
  EXPECT_EQ(Text(window, IDC_ID_CARD_BIRTH), "1990-01-01");
  EXPECT_EQ(Text(window, IDC_ID_CARD_ADDRESS), "测试省样例市");
  EXPECT_EQ(Text(window, IDC_ID_CARD_KNOWN_NUMBER), kFirstId);
  EXPECT_TRUE(dialog.PhotoShown());
  // The checks sent are the service's requests under "19"; those under "22" are the balance
  // requests.
  const auto checks = env_->Requests("19");
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0]["type"], "2");
  EXPECT_EQ(checks[0]["name"], "测试甲");
  EXPECT_EQ(checks[0]["cardId"], kFirstId);
  EXPECT_EQ(env_->Requests("22").size(), 2u);  // at opening and after the check
  EXPECT_TRUE(SaveScreenshot(window, "tools_id_card_check"));
  // A successful check shows no message box.
  EXPECT_TRUE(boxes_->Texts().empty());
}

TEST_F(IdCardCheckTest, ANewCheckNeverShowsThePreviousHoldersPhoto) {
  IdCardCheckDialog dialog(Context());
  HWND window = Open(dialog);
  Check(dialog, "测试甲", kFirstId);
  Wait(dialog);
  ASSERT_TRUE(dialog.PhotoShown());

  // The second holder's name does not agree with the number: no photo comes.
  Check(dialog, "测试甲", kSecondId);
  EXPECT_FALSE(dialog.PhotoShown());  // gone as the check starts
  Wait(dialog);
  // The second check replaces the result fields even though no photo comes.
  EXPECT_EQ(Text(window, IDC_ID_CARD_AGREE), "不一致 ");
  EXPECT_EQ(Text(window, IDC_ID_CARD_KNOWN_NUMBER), kSecondId);
  EXPECT_FALSE(dialog.PhotoShown());

  // A refusal with a message leaves the results on screen, without a photo.
  Check(dialog, "测试乙", kSecondId);
  Wait(dialog);
  ASSERT_TRUE(dialog.PhotoShown());
  Check(dialog, "测试乙", "990199200001010099");
  Wait(dialog);
  // The message box can come after the last request has finished, so it is waited for on its own.
  EXPECT_TRUE(PumpUntil([&] { return boxes_->Texts().size() == 1; }));
  EXPECT_EQ(boxes_->Texts().at(0), "查无此身份证号");
  // The previous results stay: agreement and number are those of the check before.
  EXPECT_EQ(Text(window, IDC_ID_CARD_AGREE), "一致 ");
  EXPECT_EQ(Text(window, IDC_ID_CARD_KNOWN_NUMBER), kSecondId);
  EXPECT_FALSE(dialog.PhotoShown());
}

TEST_F(IdCardCheckTest, NumberOnlyCheckSendsTypeOneAndNeitherPhotoNorBalance) {
  IdCardCheckDialog dialog(Context());
  HWND window = Open(dialog);
  Check(dialog, "测试甲", kFirstId);
  Wait(dialog);
  ASSERT_TRUE(dialog.PhotoShown());

  // Switching tabs removes the photo, hides the name and balance, shows the number-only button and
  // empties the fields below.
  dialog.SelectTab(ygz::IdCheckKind::kNumberOnly);
  EXPECT_FALSE(dialog.PhotoShown());
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDC_ID_CARD_NAME)));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDC_ID_CARD_BALANCE)));
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, IDC_ID_CARD_CHECK_NUMBER)));
  for (int id : {IDC_ID_CARD_NUMBER, IDC_ID_CARD_AGREE, IDC_ID_CARD_SEX, IDC_ID_CARD_KNOWN_NUMBER})
    EXPECT_EQ(Text(window, id), "") << id;

  // The balance requests are counted before the number-only check, to show that it asks for no
  // balance.
  const std::size_t balances = env_->Requests("22").size();
  SetText(window, IDC_ID_CARD_NUMBER, kSecondId);
  Click(window, IDC_ID_CARD_CHECK_NUMBER);
  Wait(dialog);
  EXPECT_EQ(Text(window, IDC_ID_CARD_SEX), "女");
  EXPECT_EQ(Text(window, IDC_ID_CARD_BIRTH), "1985-02-02");
  EXPECT_EQ(Text(window, IDC_ID_CARD_KNOWN_NUMBER), kSecondId);
  EXPECT_FALSE(dialog.PhotoShown());
  const auto checks = env_->Requests("19");
  ASSERT_EQ(checks.size(), 2u);
  EXPECT_EQ(checks[1]["type"], "1");
  // A number-only check sends the fixed kNumberOnlyName in place of a typed name.
  EXPECT_EQ(checks[1]["name"], ygz::kNumberOnlyName);
  EXPECT_EQ(env_->Requests("22").size(), balances);
  EXPECT_TRUE(SaveScreenshot(window, "tools_id_card_number_only"));

  // Back on the first tab: boxes empty, the balance asked again.
  dialog.SelectTab(ygz::IdCheckKind::kNameAndNumber);
  EXPECT_EQ(Text(window, IDC_ID_CARD_SEX), "");
  Wait(dialog);
  EXPECT_EQ(env_->Requests("22").size(), balances + 1);
}

TEST_F(IdCardCheckTest, EmptyInputsAreRefusedBeforeAnyRequest) {
  IdCardCheckDialog dialog(Context());
  HWND window = Open(dialog);
  // Each empty input is refused with its own box, and all three are refused without any check
  // request being sent.
  Check(dialog, "", kFirstId);
  Check(dialog, "测试甲", "");
  dialog.SelectTab(ygz::IdCheckKind::kNumberOnly);
  Click(window, IDC_ID_CARD_CHECK_NUMBER);
  EXPECT_TRUE(PumpUntil([&] { return boxes_->Texts().size() == 3; }));
  EXPECT_EQ(boxes_->Texts(), (std::vector<std::string>{"姓名不能为空!", "身份证号不能为空!", "身份证号不能为空!"}));
  EXPECT_TRUE(env_->Requests("19").empty());
}

// The points sit on both sides of each tab edge: x 20 and 21, 150 and 151, 269 and 270, y 40 and
// 41, 74 and 75. x 150 lies outside both tabs, so neither is picked there.
TEST(IdCardTabsTest, PressesSelectTabsOnlyInsideTheirEdges) {
  struct Case {
    POINT at;
    bool tab;
    ygz::IdCheckKind kind;
  };
  const Case cases[] = {
      {{141, 74}, true, ygz::IdCheckKind::kNameAndNumber}, {{21, 41}, true, ygz::IdCheckKind::kNameAndNumber},
      {{20, 60}, false, {}},                               {{150, 60}, false, {}},
      {{151, 60}, true, ygz::IdCheckKind::kNumberOnly},    {{269, 74}, true, ygz::IdCheckKind::kNumberOnly},
      {{270, 60}, false, {}},                              {{100, 40}, false, {}},
      {{100, 75}, false, {}},
  };
  for (const Case& c : cases) {
    // kind starts at its default and is compared only when TabAt reports a tab.
    ygz::IdCheckKind kind{};
    EXPECT_EQ(IdCardCheckDialog::TabAt(c.at, kind), c.tab) << c.at.x << "," << c.at.y;
    if (c.tab) {
      EXPECT_EQ(kind, c.kind) << c.at.x << "," << c.at.y;
    }
  }
}

}  // namespace
}  // namespace ygz::test
