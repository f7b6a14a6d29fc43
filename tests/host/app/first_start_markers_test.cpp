/*
 * Drives FirstStartMarkers through successive program starts on a temporary folder: Ensure at each
 * start, IsFirstStart to read the result, and Consume once the first start is handled. Removing
 * cdd.txt makes the next start a first start again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/first_start_markers.h"
#include "support/temp_dir.h"

namespace {

TEST(FirstStartMarkers, FirstStartOnlyOnceUntilTheComputerMarkerGoes) {
  ygz::test::TempDir dir;
  const ygz::FirstStartMarkers markers(dir.path());

  markers.Ensure();
  EXPECT_TRUE(std::filesystem::exists(dir / "cdd.txt"));
  EXPECT_TRUE(markers.IsFirstStart());
  markers.Consume();
  EXPECT_FALSE(std::filesystem::exists(dir / "ygx.txt"));

  markers.Ensure();  // the next start
  EXPECT_FALSE(markers.IsFirstStart());

  std::filesystem::remove(dir / "cdd.txt");
  markers.Ensure();
  EXPECT_TRUE(markers.IsFirstStart());
}

TEST(FirstStartMarkers, AMissingFolderIsCreatedAnUnwritableOneIsNoFirstStart) {
  ygz::test::TempDir dir;
  const ygz::FirstStartMarkers missing(dir / "missing" / "folder");
  missing.Ensure();
  EXPECT_TRUE(missing.IsFirstStart());

  // A regular file named "file" means dir/file/folder can never be created, so that marker folder
  // is unwritable; Consume on it must still return normally.
  std::ofstream(dir / "file") << "x";
  const ygz::FirstStartMarkers unwritable(dir / "file" / "folder");
  unwritable.Ensure();
  EXPECT_FALSE(unwritable.IsFirstStart());
  unwritable.Consume();
}

}  // namespace
