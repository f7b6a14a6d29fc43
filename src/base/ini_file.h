#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ygz {

// A small INI file reader and writer ("[section]", "key=value", ';' and '#'
// comments). Section and key names compare without regard to ASCII case, as
// Windows profile files do. Writing keeps the order and comments of the file.
class IniFile {
 public:
  // Loads the file; a missing or unreadable file reads as empty.
  static IniFile Load(const std::filesystem::path& path);
  static IniFile Parse(std::string_view text);

  std::string GetString(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
  int GetInt(std::string_view section, std::string_view key, int fallback) const;
  bool Has(std::string_view section, std::string_view key) const;

  void Set(std::string_view section, std::string_view key, std::string_view value);

  std::string Text() const;
  bool Save(const std::filesystem::path& path) const;

 private:
  struct Line {
    std::string section;  // the section this line belongs to
    std::string key;      // empty for section headers, comments and blanks
    std::string value;
    std::string raw;      // the line as read, for everything but key lines
  };
  static bool IsHeader(const Line& line);
  const Line* Find(std::string_view section, std::string_view key) const;

  std::vector<Line> lines_;
};

}  // namespace ygz
