#include <gtest/gtest.h>

#include <filesystem>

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

TEST(FirstStartMarkers, AnUnwritableFolderIsNoFirstStartAndNoCrash) {
  ygz::test::TempDir dir;
  const ygz::FirstStartMarkers markers(dir / "missing" / "folder");
  markers.Ensure();
  EXPECT_FALSE(markers.IsFirstStart());
  markers.Consume();
}

}  // namespace
