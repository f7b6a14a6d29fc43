// Includes every header of the portable core: none may need <windows.h>.
#include "all_core_headers.h"

#if defined(_WINDOWS_) || defined(_INC_WINDOWS) || defined(_WINDOWS_H)
#error "a portable core header includes <windows.h>"
#endif

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/client_version.h"

TEST(CorePortability, EveryCoreHeaderCompilesWithoutWindowsHeaders) {
  // The generated header must really list the core's headers.
  std::ifstream generated(std::filesystem::path(YGZ_BINARY_DIR) / "tests/host/core/all_core_headers.h");
  ASSERT_TRUE(generated.good());
  int includes = 0;
  for (std::string line; std::getline(generated, line);) {
    if (line.rfind("#include", 0) == 0) ++includes;
  }
  EXPECT_EQ(includes, YGZ_CORE_HEADER_COUNT);
  EXPECT_GT(includes, 0);
  EXPECT_STREQ(ygz::kClientVersion, "2.1.0");
}
