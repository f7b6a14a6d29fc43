/*
 * Checks that ExpandEnvironmentText replaces each %NAME% with the value a lookup returns. Unknown
 * names, lone or doubled percent signs and plain text are kept as typed. The lookup is a lambda
 * over a fixed map, so the results depend on that map alone.
 */
#include <gtest/gtest.h>

#include <map>

#include "base/environment_text.h"

namespace {

TEST(ExpandEnvironmentText, ReplacesSetNamesAndKeepsTheRest) {
  const std::map<std::string, std::string> variables{{"LOCALAPPDATA", "C:\\Users\\张三\\AppData\\Local"},
                                                     {"EMPTY", ""}};
  const ygz::EnvironmentLookup lookup = [&](const std::string& name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
  const struct {
    const char* text;
    const char* expanded;
  } cases[] = {
      {"%LOCALAPPDATA%\\ygz\\", "C:\\Users\\张三\\AppData\\Local\\ygz\\"},
      {"C:\\Program Files\\ygz\\", "C:\\Program Files\\ygz\\"},
      {"%EMPTY%x%LOCALAPPDATA%", "xC:\\Users\\张三\\AppData\\Local"},
      {"%UNSET%\\ygz", "%UNSET%\\ygz"},
      {"100%\\ygz", "100%\\ygz"},
      {"%%", "%%"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ygz::ExpandEnvironmentText(c.text, lookup), c.expanded) << c.text;
  // With a default-constructed lookup nothing is expanded, even a name the map would know.
  EXPECT_EQ(ygz::ExpandEnvironmentText("%LOCALAPPDATA%", {}), "%LOCALAPPDATA%");
}

}  // namespace
