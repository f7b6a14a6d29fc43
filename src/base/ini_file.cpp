/*
 * Keeps every line of the file in order, each tagged with the section it falls under, so Text
 * writes comments, blanks and unknown lines back unchanged. Lookups scan the lines linearly and
 * take the first matching key. Set changes that line in place, or adds a key line after the
 * section's last non-blank line, or adds a new section at the end. Key lines are always rewritten
 * as trimmed "key=value", and every line ends in CR LF.
 */
#include "base/ini_file.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace ygz {

namespace {

std::string_view Trim(std::string_view s) {
  // The carriage return counts as blank, so a stray CR inside a line is trimmed too.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

bool IniFile::IsHeader(const Line& line) {
  const std::string_view trimmed = Trim(line.raw);
  // A line with a key is never a header, so "[a]=b" stays a key line.
  return line.key.empty() && trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']';
}

IniFile IniFile::Load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // An unopenable file gives an IniFile with no lines.
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str());
}

IniFile IniFile::Parse(std::string_view text) {
  IniFile ini;
  std::string section;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    // Both LF and CR LF endings are accepted.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    start = end + 1;
    // The UTF-8 byte-order mark is stripped only from the first line.
    if (ini.lines_.empty() && raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3);
    const std::string_view line = Trim(raw);
    // The untrimmed line is kept as raw, so comments and blanks are written back exactly as read.
    Line entry{section, {}, {}, std::string(raw)};
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      // Header names are trimmed inside the brackets: "[ net ]" is section "net".
      section = std::string(Trim(line.substr(1, line.size() - 2)));
      entry.section = section;
    } else if (!line.empty() && line.front() != ';' && line.front() != '#') {
      const std::size_t eq = line.find('=');
      // A line starting with '=' gets no key and is kept only as raw text.
      if (eq != std::string_view::npos && eq > 0) {
        entry.key = std::string(Trim(line.substr(0, eq)));
        entry.value = std::string(Trim(line.substr(eq + 1)));
      }
    }
    ini.lines_.push_back(std::move(entry));
  }
  return ini;
}

const IniFile::Line* IniFile::Find(std::string_view section, std::string_view key) const {
  for (const Line& line : lines_) {
    // With duplicate keys the first wins, for both reading and Set.
    if (!line.key.empty() && SameName(line.section, section) && SameName(line.key, key)) return &line;
  }
  return nullptr;
}

std::string IniFile::GetString(std::string_view section, std::string_view key, std::string_view fallback) const {
  const Line* line = Find(section, key);
  return line ? line->value : std::string(fallback);
}

int IniFile::GetInt(std::string_view section, std::string_view key, int fallback) const {
  const Line* line = Find(section, key);
  if (!line) return fallback;
  // Like GetPrivateProfileInt: the leading digits count, anything else is 0.
  int value = 0;
  // from_chars does not take a leading '+', so "+5" reads 0; "-5" reads -5, and a value beyond int
  // range reads 0.
  const char* first = line->value.data();
  const char* last = first + line->value.size();
  const auto result = std::from_chars(first, last, value);
  return result.ec == std::errc() ? value : 0;
}

bool IniFile::Has(std::string_view section, std::string_view key) const { return Find(section, key) != nullptr; }

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  for (Line& line : lines_) {
    if (!line.key.empty() && SameName(line.section, section) && SameName(line.key, key)) {
      // Changing a value rewrites the line as key=value, so its original spacing is not kept.
      line.value = std::string(value);
      return;
    }
  }
  // After the last non-blank line of the section, or in a new section at the end.
  std::size_t header = lines_.size();
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // Only the section's first header is used when a section occurs twice.
    if (IsHeader(lines_[i]) && SameName(lines_[i].section, section)) {
      header = i;
      break;
    }
  }
  if (header == lines_.size()) {
    lines_.push_back(Line{std::string(section), {}, {}, "[" + std::string(section) + "]"});
    lines_.push_back(Line{std::string(section), std::string(key), std::string(value), {}});
    return;
  }
  std::size_t insertAt = header + 1;
  for (std::size_t i = header + 1; i < lines_.size() && !IsHeader(lines_[i]); ++i) {
    // Comments count as non-blank, but trailing blank lines do not: in "[a]", "k=1", "", "[b]" the
    // new key goes right after "k=1".
    if (!lines_[i].key.empty() || !Trim(lines_[i].raw).empty()) insertAt = i + 1;
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt),
                Line{std::string(section), std::string(key), std::string(value), {}});
}

std::string IniFile::Text() const {
  std::string out;
  for (const Line& line : lines_) {
    // Key lines are rebuilt from key and value; every other line is written from raw.
    out += line.key.empty() ? line.raw : line.key + "=" + line.value;
    out += "\r\n";
  }
  return out;
}

bool IniFile::Save(const std::filesystem::path& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << Text();
  // The flush result reports whether the write succeeded.
  return static_cast<bool>(out.flush());
}

}  // namespace ygz
