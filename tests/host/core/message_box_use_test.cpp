// Every message the program shows is its own skinned box (BoardMessageBox):
// a system box has another frame, Wine's title bar and buttons, and sits
// oddly beside the skinned ones. This test fails when program code in src/
// calls a system message box anywhere outside the box's own home.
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

// The skinned box itself: the only place that may fall back on the system.
const std::set<std::string> kAllowed = {"controls/ui/board_message_box.cpp"};

// MessageBox, MessageBoxW/A, MessageBoxEx…, MessageBoxIndirect…, also
// qualified with ::, but not names that merely contain it.
const std::regex kSystemBox(R"((^|[^A-Za-z0-9_])MessageBox(W|A|ExW|ExA|IndirectW|IndirectA)?\s*\()");

std::vector<std::string> SystemBoxes(const fs::path& root) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) continue;
    const std::string relative = path.lexically_relative(root).generic_string();
    if (kAllowed.count(relative) != 0) continue;
    std::ifstream in(path);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      if (std::regex_search(line, kSystemBox)) found.push_back(relative + ":" + std::to_string(number) + ": " + line);
    }
  }
  return found;
}

TEST(MessageBoxUse, NoSystemMessageBoxOutsideTheSkinnedBox) {
  const fs::path src = fs::path(YGZ_SOURCE_DIR) / "src";
  ASSERT_TRUE(fs::is_directory(src));
  std::ostringstream report;
  for (const std::string& hit : SystemBoxes(src)) report << hit << "\n";
  EXPECT_EQ(report.str(), "") << "show these through BoardMessageBox (controls/ui/board_message_box.h)";
}

TEST(MessageBoxUse, TheCheckFindsEachForm) {
  const char* const system[] = {"MessageBoxW(owner, text, title, MB_OK);", "  ::MessageBoxW (nullptr, L\"x\", L\"y\", 0)",
                                "MessageBoxA(0, \"a\", \"b\", 0)", "MessageBox(h, t, c, 0)",
                                "if (MessageBoxExW(h, t, c, 0, 0) == IDOK)", "MessageBoxIndirectW(&params)"};
  for (const char* line : system) EXPECT_TRUE(std::regex_search(std::string(line), kSystemBox)) << line;
  const char* const fine[] = {"BoardMessageBox(Handle(), L\"x\", L\"y\")", "MessageBoxPrompts boxes(Handle());",
                              "explicit MessageBoxPrompts(HWND owner)", "class MessageBoxWatcher {"};
  for (const char* line : fine) EXPECT_FALSE(std::regex_search(std::string(line), kSystemBox)) << line;
  EXPECT_TRUE(fs::exists(fs::path(YGZ_SOURCE_DIR) / "src" / *kAllowed.begin()));
}

}  // namespace
