/*
 * Exercises IniFile: parsing text with a byte-order mark, comments and mixed line endings, and
 * case-insensitive lookups with defaults. It also covers in-place edits through Set and a
 * save-and-load round trip in a temporary directory. Text writes CR LF line ends even where the
 * parsed input used LF alone.
 */
#include <gtest/gtest.h>

#include "base/ini_file.h"
#include "support/temp_dir.h"

namespace {

TEST(IniFile, ReadsValuesCaseInsensitivelyWithDefaults) {
  const auto ini = ygz::IniFile::Parse(
      "\xEF\xBB\xBF; comment\r\n[version]\r\nnewversion = 2.10.0 \r\n[MustUpdate]\nmustupdate=1x\n[empty]\n");
  EXPECT_EQ(ini.GetString("version", "newversion"), "2.10.0");
  EXPECT_EQ(ini.GetString("VERSION", "NewVersion"), "2.10.0");
  // The stored value "1x" still reads as 1 rather than the default, and the section written as
  // MustUpdate is found in lower case.
  EXPECT_EQ(ini.GetInt("mustupdate", "mustupdate", 0), 1);
  EXPECT_EQ(ini.GetString("version", "missing", "dflt"), "dflt");
  EXPECT_EQ(ini.GetInt("empty", "x", 7), 7);
  EXPECT_FALSE(ini.Has("other", "newversion"));
}

TEST(IniFile, SetReplacesOrAppendsInPlaceAndKeepsTheRest) {
  auto ini = ygz::IniFile::Parse("; keep me\n[version]\nnewversion=2.2.0\n\n[other]\na=1\n");
  ini.Set("version", "newversion", "2.3.0");
  ini.Set("version", "extra", "x");
  // A section not yet present is appended after everything else, past the blank line and [other].
  ini.Set("SavePath", "executepath", "C:\\ygz\\ygz.exe");
  EXPECT_EQ(ini.Text(),
            "; keep me\r\n[version]\r\nnewversion=2.3.0\r\nextra=x\r\n\r\n[other]\r\na=1\r\n"
            "[SavePath]\r\nexecutepath=C:\\ygz\\ygz.exe\r\n");
}

TEST(IniFile, SavesAndLoadsAFile) {
  ygz::test::TempDir dir;
  ygz::IniFile ini;
  ini.Set("IsAutoLogin", "login", "1");
  ASSERT_TRUE(ini.Save(dir / "version.ini"));
  EXPECT_EQ(ygz::IniFile::Load(dir / "version.ini").GetInt("isautologin", "login", 0), 1);
  EXPECT_FALSE(ygz::IniFile::Load(dir / "missing.ini").Has("IsAutoLogin", "login"));
}

}  // namespace
