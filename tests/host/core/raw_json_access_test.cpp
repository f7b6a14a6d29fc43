// Replies from the service are read through ReplyReader only: the JSON
// library's as...() accessors throw on a member of another type or out of
// range, and a throw in a worker ends the program. This test fails when such
// an accessor appears anywhere in src/ outside the reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Files allowed to call the accessors, each with its reason.
const std::set<std::string> kAllowed = {
    // The checked reader itself: every call there is guarded by a type and
    // range check first.
    "net/reply_reader.cpp",
};

// as...() on a value (also through a pointer), and the tests that wrongly
// suggest an accessor is safe: isIntegral() is true for 1e19, isConvertibleTo
// for values the matching as...() then rejects.
const std::regex kRawAccess(
    R"((\.|->)\s*as(Int|Int64|UInt|UInt64|LargestInt|LargestUInt|Double|Float|String|CString|Bool)\s*\(|)"
    R"(\bisIntegral\s*\(|\bisConvertibleTo\s*\()");

std::vector<std::string> RawAccesses(const fs::path& root) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) continue;
    const std::string relative = path.lexically_relative(root).generic_string();
    if (kAllowed.count(relative) != 0) continue;
    std::ifstream in(path);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      if (std::regex_search(line, kRawAccess)) found.push_back(relative + ":" + std::to_string(number) + ": " + line);
    }
  }
  return found;
}

TEST(RawJsonAccess, NoAccessorOutsideTheReplyReader) {
  const fs::path src = fs::path(YGZ_SOURCE_DIR) / "src";
  ASSERT_TRUE(fs::is_directory(src));
  std::ostringstream report;
  for (const std::string& hit : RawAccesses(src)) report << hit << "\n";
  EXPECT_EQ(report.str(), "") << "read these through ReplyReader (net/reply_reader.h)";
}

TEST(RawJsonAccess, TheCheckFindsEachForm) {
  // The check itself must see what it is there to forbid.
  const char* const raw[] = {"v.asInt()", "v->asInt64()", "reply[\"x\"].asString()", "v . asDouble ()",
                             "v.asCString()", "v.asUInt()", "v.asBool()", "v.isIntegral()", "v.isConvertibleTo(t)"};
  for (const char* line : raw) EXPECT_TRUE(std::regex_search(std::string(line), kRawAccess)) << line;
  const char* const fine[] = {"read.AsInt()", "read.Int64(\"id\")", "basString()", "IsIntegralText()"};
  for (const char* line : fine) EXPECT_FALSE(std::regex_search(std::string(line), kRawAccess)) << line;
  // The reader is found where the allow-list says it is.
  EXPECT_TRUE(fs::exists(fs::path(YGZ_SOURCE_DIR) / "src" / *kAllowed.begin()));
}

}  // namespace
