#pragma once

#include <string>
#include <vector>

namespace ygz {

// Why a search does not start; each has its message.
enum class SearchRefusal { kNone, kOffline, kNoFreeTab, kEmpty, kTooManyKeywords, kTooManyDestinations };

inline constexpr int kMaxSearchKeywords = 5;
inline constexpr int kMaxRouteDestinations = 40;

// What the user asked for: typed keywords, and for a route search its
// destinations (matched like keywords, but counted on their own).
struct SearchRequestText {
  std::string typed;                      // as typed, leading blanks removed
  std::vector<std::string> destinations;  // route searches only
  bool route = false;
};

// The checks in the order the user meets them.
SearchRefusal CheckSearchStart(bool online, bool freeTab, const SearchRequestText& text);

// The message of a refusal ("" for none).
const char* SearchRefusalText(SearchRefusal refusal);

// The keywords the service gets: the destinations, then the typed
// keywords, normalised and joined by single commas.
std::string SearchKeywords(const SearchRequestText& text);

// A route's start cities may search: they have codes, or they are the
// whole country ("全国"), whose code is empty. Empty codes for any other
// names mean a name the directory does not know.
bool StartCitiesKnown(const std::string& names, const std::string& codes);
// The message for start cities that are not known.
std::string UnknownStartText(const std::string& names);

// Names separated by blanks.
std::vector<std::string> SplitNames(const std::string& text);
std::string JoinNames(const std::vector<std::string>& names);

}  // namespace ygz
