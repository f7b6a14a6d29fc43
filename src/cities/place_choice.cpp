/*
 * Implements the chooser rules using plain strings and vectors, with no window or database. It
 * builds the names and codes texts of a pick, gives each chooser kind its limit and message, and
 * writes county entries, trimming the kind ending of a county name by whole UTF-8 characters. It
 * also keeps the chosen list, whose prefix test stops a broader name from joining after a narrower
 * one.
 */
#include "cities/place_choice.h"

#include <algorithm>
#include <cctype>

namespace ygz {

namespace {

// Byte offsets of the characters of a UTF-8 text.
std::vector<std::size_t> CharacterStarts(const std::string& text) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A byte whose top two bits are 10 continues a character; every other byte starts one. For
    // example, "郑州" (6 bytes) gives starts 0 and 3.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  return starts;
}

// The text without its last count characters; nothing when it has no more
// than count characters.
std::optional<std::string> DropLastCharacters(const std::string& text, std::size_t count) {
  const std::vector<std::size_t> starts = CharacterStarts(text);
  if (starts.size() <= count) return std::nullopt;
  // For example, "金水区" has starts {0,3,6}; with count 1 it is cut at byte 6, giving "金水".
  return text.substr(0, starts[starts.size() - count]);
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

std::string PlacePick::NamesText() const {
  std::string text;
  for (const auto& place : places) {
    if (!text.empty()) text += ' ';
    text += place.name;
  }
  return text;
}

std::string PlacePick::CodesText() const {
  std::string text;
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (i) text += ',';
    text += std::to_string(places[i].code.value_or(0));
  }
  return text;
}

std::size_t ChoiceLimit(ChooserKind kind) { return kind == ChooserKind::StartCity ? 5 : 40; }

std::string ChoiceLimitMessage(ChooserKind kind) {
  return kind == ChooserKind::StartCity ? "出发地最多可选5个，谢谢！" : "目的地最多可选40个，谢谢！";
}

std::string CountyEntryText(ChooserKind kind, const std::string& city, const std::string& county) {
  return kind == ChooserKind::Destination ? TrimmedCountyName(city, county) : city + county;
}

std::string TrimmedCountyName(const std::string& city, const std::string& county) {
  std::optional<std::string> trimmed;
  // The two-character banner endings are tested before the plain 旗 test, which would also match
  // them and cut only one character. Every test looks for the part anywhere in the name, not only
  // at its end.
  if (Contains(county, "前旗") || Contains(county, "后旗") || Contains(county, "左旗") || Contains(county, "右旗")) {
    trimmed = DropLastCharacters(county, 2);
  } else if (Contains(county, "自治")) {
    trimmed = DropLastCharacters(county, 3);
  } else if (Contains(county, "旗") || Contains(county, "区") || Contains(county, "县") || Contains(county, "市")) {
    trimmed = DropLastCharacters(county, 1);
  }
  // When no ending matched, or the name had no more characters than the cut, the result is city +
  // county.
  return trimmed ? *trimmed : city + county;
}

bool ChosenPlaces::Refuses(const std::string& name) const {
  return std::any_of(places_.begin(), places_.end(), [&](const PlaceChoice& place) {
    // The length check comes first so that std::equal never reads past the chosen name. The
    // comparison is byte by byte, with each byte folded by std::tolower.
    return place.name.size() >= name.size() &&
           std::equal(name.begin(), name.end(), place.name.begin(), [](char a, char b) { return Lower(a) == Lower(b); });
  });
}

bool ChosenPlaces::Add(PlaceChoice place) {
  // An empty name is never added.
  if (place.name.empty() || Refuses(place.name)) return false;
  places_.push_back(std::move(place));
  return true;
}

void ChosenPlaces::Remove(std::size_t index) {
  // An index out of range changes nothing.
  if (index < places_.size()) places_.erase(places_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace ygz
