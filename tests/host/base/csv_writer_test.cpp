#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "base/csv_writer.h"
#include "base/export_file_name.h"
#include "base/tel_address.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// The fixture was written by hand, byte by byte: BOM, CR LF records,
// quoted fields for quotes, commas and both kinds of line break, and the
// formula guard that leaves phone numbers alone.
TEST(CsvWriter, MatchesTheFixtureByteForByte) {
  ygz::CsvWriter csv({"内容", "联系人", "电话"});
  csv.AddRow({"郑州到上海,钢材30吨", "王\"老板\"", "13800138000"});
  csv.AddRow({"第一行\r\n第二行", "李四", "+86 138-0013-8000"});
  csv.AddRow({"=HYPERLINK(\"http://x\")", "@SUM(A1)", "-1+2"});
  csv.AddRow({"甲\n乙", "普通文本", ""});
  EXPECT_EQ(csv.Rows(), 4u);
  const std::string expected = ReadFile(YGZ_SOURCE_DIR "/tests/host/base/fixtures/export.csv");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(csv.Text(), expected);
}

TEST(CsvWriter, GuardsEveryFormulaStartButNotNumbers) {
  const struct {
    const char* field;
    const char* written;
  } cases[] = {
      {"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"}, {"-2+3+cmd|x", "'-2+3+cmd|x"}, {"\tx", "'\tx"},
      {"@x", "'@x"}, {"=1", "'=1"}, {"+86-371-1234", "+86-371-1234"}, {"-(12.5)", "-(12.5)"},
      {"a=b", "a=b"}, {"", ""},
  };
  for (const auto& c : cases) {
    ygz::CsvWriter csv({});
    csv.AddRow({c.field});
    EXPECT_EQ(csv.Text(), std::string("\xEF\xBB\xBF\r\n") + c.written + "\r\n") << c.field;
  }
}

TEST(TelAddress, OnlyPhoneNumbersBecomeAddresses) {
  const struct {
    const char* number;
    const char* address;  // null: not a phone number
  } cases[] = {
      {"13800138000", "tel:13800138000"}, {" 0371-66668888 ", "tel:0371-66668888"},
      {"+86 138 0013 8000", "tel:+8613800138000"}, {"", nullptr}, {"   ", nullptr}, {"+-", nullptr},
      {"138;calc", nullptr}, {"13800138000&x", nullptr}, {"http://x", nullptr}, {"1380013800０", nullptr},
      {"12345678901234567890123456789012345", nullptr}, {"138\n0013", nullptr}, {"%31", nullptr},
  };
  for (const auto& c : cases) {
    const auto address = ygz::TelAddress(c.number);
    if (c.address) {
      EXPECT_EQ(address, std::optional<std::string>(c.address)) << c.number;
    } else {
      EXPECT_FALSE(address.has_value()) << c.number;
    }
  }
}

TEST(ExportFileName, NamesTheListAndTheLocalDayWithoutForbiddenCharacters) {
  // Noon (UTC) keeps the day the same in every time zone from -11 to +11.
  constexpr std::int64_t kDay = 1781265600000;  // 2026-06-12 12:00 UTC
  EXPECT_EQ(ygz::ExportFileName("收藏夹", kDay), "收藏夹_2026-06-12.csv");
  EXPECT_EQ(ygz::ExportFileName("[郑州/洛阳]钢材:*?\"<>|\\", kDay), "[郑州_洛阳]钢材" + std::string(8, '_') + "_2026-06-12.csv");
}
