// The texts the listing detail and the SMS group send derive: the content
// with its time tag, the publisher's numbers and the SMS recipient, the
// checked SMS numbers, the failed ones and the log entry.
#include <gtest/gtest.h>

#include <ctime>

#include "detail/listing_detail.h"
#include "tools/sms_send.h"

namespace ygz {
namespace {

// Milliseconds of a local time.
std::int64_t LocalMs(int year, int month, int day, int hour, int minute) {
  // Zero-initialising leaves seconds at 0. tm_isdst = -1 lets mktime decide daylight saving
  // itself.
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&local)) * 1000;
}

// "\r\n" pairs are dropped and a lone "\r" stays. Today's listings get [HH:MM] and other days get
// [MM-DD]. The 2024 case shows that an earlier year with the same month and day still gets the
// time.
TEST(DetailContentText, DropsLineBreakPairsAndTagsTodayWithTheTimeOtherDaysWithTheDate) {
  ListingRecord listing;
  listing.content = "郑州到上海\r\n求9.6米车\r单独回车留下";
  const std::int64_t now = LocalMs(2026, 12, 13, 18, 0);
  struct Case {
    std::int64_t added;
    const char* tag;
  };
  const Case cases[] = {
      {LocalMs(2026, 12, 13, 9, 5), " [09:05]"},
      {LocalMs(2026, 5, 3, 9, 5), " [05-03]"},
      {LocalMs(2024, 12, 13, 7, 30), " [07:30]"},  // same month and day of an earlier year
  };
  for (const Case& c : cases) {
    // addTime holds milliseconds as a double.
    listing.addTime = static_cast<double>(c.added);
    EXPECT_EQ(DetailContentText(listing, now), std::string("郑州到上海求9.6米车\r单独回车留下") + c.tag);
  }
}

// Earlier copies follow on a new line, each tagged against now. Beyond kEarlierTimesShown only the
// first ones are listed, followed by " 等N次" where N is the full count, here kEarlierTimesShown +
// 3.
TEST(DetailContentText, AFoldedRowListsTheEarlierTimesOfItsCopies) {
  ListingRecord listing;
  listing.content = "冷藏车回上海";
  const std::int64_t now = LocalMs(2026, 12, 13, 18, 0);
  listing.addTime = static_cast<double>(LocalMs(2026, 12, 13, 9, 5));
  listing.earlierTimes = {static_cast<double>(LocalMs(2026, 12, 13, 8, 50)), static_cast<double>(LocalMs(2026, 12, 12, 8, 35))};
  EXPECT_EQ(DetailContentText(listing, now), "冷藏车回上海 [09:05]\r\n此前发布: [08:50] [12-12]");
  listing.earlierTimes.assign(kEarlierTimesShown + 3, static_cast<double>(LocalMs(2026, 12, 13, 8, 0)));
  std::string expected = "冷藏车回上海 [09:05]\r\n此前发布:";
  for (std::size_t i = 0; i < kEarlierTimesShown; ++i) expected += " [08:00]";
  EXPECT_EQ(DetailContentText(listing, now), expected + " 等" + std::to_string(kEarlierTimesShown + 3) + "次");
}

// Numbers split at runs of blanks and at most four are kept, so 13900000005 is dropped. The
// recipient is the first mobile number, and 0371-6555000 is skipped; with no mobile number it is
// empty.
TEST(PhoneNumbers, SplitAtBlanksKeepFourAndTheFirstMobileIsTheRecipient) {
  struct Case {
    const char* phones;
    std::vector<std::string> numbers;
    const char* recipient;
  };
  const Case cases[] = {
      {"13803790002  0379-63210000", {"13803790002", "0379-63210000"}, "13803790002"},
      {"0371-65550000", {"0371-65550000"}, ""},
      {"0371-6555000 13900000001 13900000002", {"0371-6555000", "13900000001", "13900000002"}, "13900000001"},
      {"1 2 3 4 13900000005", {"1", "2", "3", "4"}, ""},
      {"", {}, ""},
  };
  for (const Case& c : cases) {
    const auto numbers = PhoneNumbers(c.phones);
    EXPECT_EQ(numbers, c.numbers) << c.phones;
    EXPECT_EQ(SmsRecipient(numbers), c.recipient) << c.phones;
  }
}

// ";", full-width "；" and "," all separate numbers; blanks around a number and empty pieces are
// dropped. A valid number is 11 digits beginning with 1, so "+86", a letter or inner blanks make
// it invalid.
TEST(SmsNumbers, OnlyElevenDigitMobileNumbersPass) {
  struct Case {
    const char* text;
    std::vector<std::string> valid;
    std::vector<std::string> invalid;
  };
  const Case cases[] = {
      {"13800000001;13800000002", {"13800000001", "13800000002"}, {}},
      {" 13800000001 ；13800000002,13800000003;; ", {"13800000001", "13800000002", "13800000003"}, {}},
      {"1380000000;138000000012;23800000001", {}, {"1380000000", "138000000012", "23800000001"}},
      {"1380000000a;+8613800000001;13800000001", {"13800000001"}, {"1380000000a", "+8613800000001"}},
      {"138 0000 0001", {}, {"138 0000 0001"}},
      {"", {}, {}},
  };
  for (const Case& c : cases) {
    const SmsNumbers numbers = ParseSmsNumbers(c.text);
    EXPECT_EQ(numbers.valid, c.valid) << c.text;
    EXPECT_EQ(numbers.invalid, c.invalid) << c.text;
  }
}

// Failed numbers are those sent but absent from the reply's list, kept in send order; an empty
// reply fails them all.
TEST(SmsNumbers, FailedAreThoseTheReplyDoesNotList) {
  const std::vector<std::string> sent{"13800000001", "13800000002", "13800000003"};
  EXPECT_TRUE(FailedNumbers(sent, "13800000001;13800000002;13800000003").empty());
  EXPECT_EQ(FailedNumbers(sent, "13800000002"), (std::vector<std::string>{"13800000001", "13800000003"}));
  EXPECT_EQ(FailedNumbers(sent, ""), sent);
}

TEST(SmsLogEntry, TimeFieldsHaveTwoDigits) {
  // Hours, minutes and seconds are padded to two digits. The text follows a blank line, indented
  // four spaces, and an empty text still leaves the indent.
  EXPECT_EQ(SmsLogEntry("13800000001", 9, 5, 3, "你好"), "\r\n\r\n发送给13800000001 09:05:03\r\n\r\n    你好");
  EXPECT_EQ(SmsLogEntry("13800000001;13800000002", 18, 45, 10, ""),
            "\r\n\r\n发送给13800000001;13800000002 18:45:10\r\n\r\n    ");
}

}  // namespace
}  // namespace ygz
