#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the place choosers hand back and the rules of their chosen lists,
// apart from any window: the duplicate test, the limits and their messages,
// how a county entry is written, and the names and codes texts.
namespace ygz {

// One chosen place: its text as shown and its region code, when it has one
// (a name a caller preloaded that no directory row carries has none).
struct PlaceChoice {
  std::string name;
  std::optional<std::int64_t> code;
};

// The choosers' result: the places in list order.
struct PlacePick {
  std::vector<PlaceChoice> places;

  bool Empty() const { return places.empty(); }
  // The names joined by single spaces ("郑州 洛阳").
  std::string NamesText() const;
  // The codes as decimal texts joined by "," ("4101,4103"); a place without
  // a code writes 0.
  std::string CodesText() const;
};

// The three choosers share the lists; they differ in limit, message and how
// a county entry is written.
enum class ChooserKind {
  Place,        // "请选择地点": up to 40 places, county entry = city + county
  StartCity,    // "出发城市": up to 5 start cities
  Destination,  // destinations of the search conditions: trimmed county names
};

std::size_t ChoiceLimit(ChooserKind kind);
// The message shown when more than the limit is chosen at OK.
std::string ChoiceLimitMessage(ChooserKind kind);

// The entry for a county chosen under a city: 郑州 + 金水区 → 郑州金水区;
// for destinations the county name trimmed (TrimmedCountyName).
std::string CountyEntryText(ChooserKind kind, const std::string& city, const std::string& county);

// The county name without its kind: "…前旗/后旗/左旗/右旗" lose two
// characters, names with "自治" three, names with "旗", "区", "县" or "市"
// one; any other name gives city + county. Cuts count characters, never
// bytes, and a name no longer than the cut gives city + county.
std::string TrimmedCountyName(const std::string& city, const std::string& county);

// The chosen list of a chooser. An entry is refused when a chosen entry
// already begins with its text (letter case ignored): 郑州 is refused while
// 郑州金水区 is chosen, the reverse order keeps both.
class ChosenPlaces {
 public:
  // False when the duplicate test refused it.
  bool Add(PlaceChoice place);
  void Remove(std::size_t index);
  void Clear() { places_.clear(); }
  std::size_t Count() const { return places_.size(); }
  const std::vector<PlaceChoice>& Places() const { return places_; }
  bool Refuses(const std::string& name) const;

 private:
  std::vector<PlaceChoice> places_;
};

}  // namespace ygz
