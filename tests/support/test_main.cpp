#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  // A run of the screenshot cases that selected none has a filter naming
  // cases that are gone: it fails instead of passing empty.
  const char* screenshots = std::getenv("YGZ_SCREENSHOTS");
  if (screenshots && std::string_view(screenshots) == "on" &&
      testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
    std::fprintf(stderr, "no case matches the screenshot filter\n");
    return 1;
  }
  return result;
}
