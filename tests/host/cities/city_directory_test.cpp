// The directory lookups on a copy of the real template database.
#include <gtest/gtest.h>

#include <filesystem>

#include "cities/city_directory.h"
#include "support/temp_dir.h"

namespace {

// Each test works on its own copy of the template database in a fresh temporary directory, so
// nothing it reads or writes reaches another test or the template.
class CityDirectoryTest : public testing::Test {
 protected:
  void SetUp() override {
    // copy_file throws if the template is missing, which fails the test in SetUp before any lookup
    // runs.
    std::filesystem::copy_file(std::filesystem::path(YGZ_DB_TEMPLATE_DIR) / "ygz.db3", dir_ / "ygz.db3");
  }
  std::string Db() const { return (dir_ / "ygz.db3").string(); }
  ygz::test::TempDir dir_;
};

TEST_F(CityDirectoryTest, NamesAndCodesRoundTripAndUnknownNamesHaveNoCode) {
  EXPECT_EQ(ygz::CityCodeForName(Db(), "洛阳"), "4103");
  EXPECT_EQ(ygz::CityCodeForName(Db(), "全国"), "") << "the whole country is the empty code";
  // Texts that are no row (a county entry, nothing) are "no code", not the whole country.
  for (const char* name : {"郑州金水区", "", "nowhere"}) {
    // Each of these must be nullopt, not the empty string, because the empty string is the code of
    // 全国.
    EXPECT_EQ(ygz::CityCodeForName(Db(), name), std::nullopt) << name;
  }
  EXPECT_EQ(ygz::CityNameForCode(Db(), "4103"), "洛阳");
  for (const char* code : {"", "41x", "99999999"}) EXPECT_EQ(ygz::CityNameForCode(Db(), code), "") << code;
  // A database that cannot be found also gives nullopt, so a caller can tell a failed lookup from
  // the whole country.
  EXPECT_EQ(ygz::CityCodeForName((dir_ / "missing.db3").string(), "洛阳"), std::nullopt);
}

TEST_F(CityDirectoryTest, StartCityTextsGetTheirCodesAndAnUnknownNameGetsNone) {
  const struct {
    const char* names;
    std::optional<std::string> codes;
  } cases[] = {
      {"洛阳", "4103"},
      {"郑州金水区", "410105"},  // a county entry: city + county
      {"洛阳  郑州金水区 开封", "4103,410105,4102"},
      {"全国", ""},
      {"洛阳 nowhere", std::nullopt},  // one unknown name refuses all, never the whole country
      {"洛阳 全国", std::nullopt},
      {"", std::nullopt},
      {"  ", std::nullopt},
  };
  // Names are split on any run of spaces and their codes joined with commas in input order; one
  // unknown name, or 全国 among cities, makes the whole result nullopt.
  for (const auto& c : cases) EXPECT_EQ(ygz::CityCodesForNames(Db(), c.names), c.codes) << c.names;
  EXPECT_EQ(ygz::CityCodesForNames((dir_ / "missing.db3").string(), "洛阳"), std::nullopt);
}

TEST_F(CityDirectoryTest, ChildrenComeInTableOrderWithTheirCodes) {
  // Parent code 0 gives the top level: 31 rows in the template, in table order, starting with 北京
  // at code 11.
  const auto provinces = ygz::CityChildren(Db(), 0);
  ASSERT_EQ(provinces.size(), 31u);
  EXPECT_EQ(provinces.front().name, "北京");
  EXPECT_EQ(provinces.front().code, 11);
  const auto henan = ygz::CityChildren(Db(), 41);
  ASSERT_FALSE(henan.empty());
  EXPECT_EQ(henan.front().name, "郑州");
  EXPECT_EQ(henan.front().code, 4101);
  const auto zhengzhou = ygz::CityChildren(Db(), 4101);
  EXPECT_TRUE(std::any_of(zhengzhou.begin(), zhengzhou.end(), [](const auto& c) { return c.name == "金水区"; }));
  // A county code has no children, which gives an empty list.
  EXPECT_TRUE(ygz::CityChildren(Db(), 410105).empty());
}

}  // namespace
