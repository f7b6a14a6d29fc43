// Colour texts, sound names and the chain of the quick-login check boxes.
#include <gtest/gtest.h>

#include "base/alert_sounds.h"
#include "settings/account_flags.h"
#include "settings/colour_text.h"
#include "settings/general_settings.h"

namespace {

using ygz::AccountFlag;
using ygz::AccountFlags;

// Only six ASCII hex digits in either case are accepted. A leading '#', five or seven digits,
// non-hex letters, a space and full-width characters all fail, and ColourTextOr then returns the
// fallback.
TEST(ColourText, AcceptsOnlySixHexDigits) {
  EXPECT_EQ(ygz::ParseColourText("FF8000"), (ygz::Rgb{0xFF, 0x80, 0x00}));
  EXPECT_EQ(ygz::ParseColourText("0b5cf4"), (ygz::Rgb{0x0B, 0x5C, 0xF4}));
  for (const char* bad : {"", "#808040", "FF800", "FF80000", "GG0000", "12 456", "０Ａ0000"}) {
    EXPECT_FALSE(ygz::ParseColourText(bad)) << bad;
    EXPECT_EQ(ygz::ColourTextOr(bad, "282828"), "282828") << bad;
  }
  // Accepted text comes back as given, lower case included.
  EXPECT_EQ(ygz::ColourTextOr("abcdef", "282828"), "abcdef");
}

// Two zero-padded upper-case hex digits per channel, red first: 0x0A, 0xBC, 0x0F give 0ABC0F.
TEST(ColourText, WritesUpperCaseRedGreenBlue) {
  EXPECT_EQ(ygz::ColourText({0x0A, 0xBC, 0x0F}), "0ABC0F");
  EXPECT_EQ(ygz::ColourText({0, 0, 0}), "000000");
}

// Only exact names match. An empty name, '0', a number past six, a missing number or a leading
// space all give 0.
TEST(AlertSounds, NamesMapToTheSixWaveResources) {
  EXPECT_EQ(ygz::AlertSoundResource("声音1"), 306);
  EXPECT_EQ(ygz::AlertSoundResource("声音6"), 311);
  for (const char* none : {"", "0", "声音7", "声音", " 声音1"}) EXPECT_EQ(ygz::AlertSoundResource(none), 0) << none;
}

// The hint text and the sound '0' are saved as empty text, a known sound stays, and a regionSide
// of 0 is saved as 2.
TEST(GeneralSettings, SavingDropsTheHintAndUnknownSounds) {
  ygz::GeneralSettings s;
  s.keyWords = "输入关键字";
  s.publishSound = "0";
  s.matchSound = "声音4";
  s.regionSide = 0;
  const auto saved = ygz::NormalisedForSaving(s);
  EXPECT_EQ(saved.keyWords, "");
  EXPECT_EQ(saved.publishSound, "");
  EXPECT_EQ(saved.matchSound, "声音4");
  EXPECT_EQ(saved.regionSide, 2);
}

// Fields run remembered password, auto login, boot start. Turning a flag on also turns on those
// before it; turning one off also turns off those after it. For example, AutoLogin on from all off
// gives {true, true, false}.
TEST(AccountFlags, ClicksKeepStartNeedsAutoLoginNeedsRememberedPassword) {
  struct Case {
    AccountFlags before;
    AccountFlag clicked;
    AccountFlags after;
  };
  const Case cases[] = {
      {{false, false, false}, AccountFlag::BootStart, {true, true, true}},
      {{true, true, true}, AccountFlag::BootStart, {true, true, false}},
      {{false, false, false}, AccountFlag::AutoLogin, {true, true, false}},
      {{true, true, true}, AccountFlag::AutoLogin, {true, false, false}},
      {{false, false, false}, AccountFlag::RememberPass, {true, false, false}},
      {{true, true, true}, AccountFlag::RememberPass, {false, false, false}},
  };
  for (const Case& c : cases) {
    const AccountFlags after = ygz::ToggleAccountFlag(c.before, c.clicked);
    EXPECT_EQ(after, c.after) << static_cast<int>(c.clicked);
  }
}

TEST(AccountFlags, StartCommandIsTheQuotedPath) {
  // The whole path is wrapped in double quotes, so the space in Program Files does not split it
  // into two arguments.
  EXPECT_EQ(ygz::AutoStartCommand(L"C:\\Program Files\\ygz\\ygz.exe"), L"\"C:\\Program Files\\ygz\\ygz.exe\"");
}

}  // namespace
