/*
 * Decides whether a search may start and with what text: CheckSearchStart returns the first
 * refusal met, SearchRefusalText its message, and SearchKeywords the keyword string sent to the
 * service. StartCitiesKnown tells a start city the directory lacks from the whole country, which
 * has no code. SplitNames and JoinNames convert between blank-separated text and name lists.
 */
#include "search/search_start.h"

#include "board/keyword_text.h"
#include "cities/city_directory.h"

namespace ygz {

SearchRefusal CheckSearchStart(bool online, bool freeTab, const SearchRequestText& text) {
  if (!online) return SearchRefusal::kOffline;
  if (!freeTab) return SearchRefusal::kNoFreeTab;
  // Only typed keywords count toward the limit of five; a route search with three destinations and
  // nothing typed passes.
  const int typed = KeywordCount(NormalizeKeywords(text.typed));
  if (!text.route && typed == 0) return SearchRefusal::kEmpty;
  if (typed > kMaxSearchKeywords) return SearchRefusal::kTooManyKeywords;
  if (static_cast<int>(text.destinations.size()) > kMaxRouteDestinations) return SearchRefusal::kTooManyDestinations;
  return SearchRefusal::kNone;
}

const char* SearchRefusalText(SearchRefusal refusal) {
  switch (refusal) {
    case SearchRefusal::kOffline:
      return "网络异常，请保持网络畅通后继续操作";
    case SearchRefusal::kNoFreeTab:
      return "请关闭一个搜索后继续操作";
    case SearchRefusal::kEmpty:
      return "请填入要搜索的内容";
    case SearchRefusal::kTooManyKeywords:
      return "最多5个关键词";
    case SearchRefusal::kTooManyDestinations:
      return "目的地最多可选40个，谢谢！";
    case SearchRefusal::kNone:
      break;
  }
  return "";
}

std::string SearchKeywords(const SearchRequestText& text) {
  return NormalizeKeywords(JoinNames(text.destinations) + " " + text.typed);
}

bool StartCitiesKnown(const std::string& names, const std::string& codes) {
  // Splitting and rejoining drops extra blanks, so stray spacing around or between names still
  // matches kWholeCountry.
  return !codes.empty() || JoinNames(SplitNames(names)) == kWholeCountry;
}

std::string UnknownStartText(const std::string& names) {
  return "出发城市“" + names + "”不在城市列表中，请修改这个搜索条件后再搜索";
}

// Runs of blanks give no empty names: "a  b " yields {"a", "b"}, the empty piece between the two
// blanks being skipped.
std::vector<std::string> SplitNames(const std::string& text) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t blank = text.find(' ', start);
    const std::size_t end = blank == std::string::npos ? text.size() : blank;
    if (end > start) names.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

// Single blanks between names, none at either end; an empty list gives "".
std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    if (!text.empty()) text += ' ';
    text += name;
  }
  return text;
}

}  // namespace ygz
