/*
 * Replaces %NAME% references by scanning from one '%' to the next and asking the lookup for each
 * name between them.
 */
#include "base/environment_text.h"

namespace ygz {

std::string ExpandEnvironmentText(std::string_view text, const EnvironmentLookup& environment) {
  std::string expanded;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t open = text.find('%', pos);
    const std::size_t close = open == std::string_view::npos ? open : text.find('%', open + 1);
    // With no closing '%', the rest of the text from pos is appended unchanged after the loop.
    if (close == std::string_view::npos) break;
    expanded.append(text, pos, open - pos);
    const std::string name(text.substr(open + 1, close - open - 1));
    // An empty name ("%%") or an empty lookup function keeps the reference as written.
    const std::optional<std::string> value = name.empty() || !environment ? std::nullopt : environment(name);
    if (value) {
      expanded += *value;
    } else {
      expanded.append(text, open, close - open + 1);
    }
    // Scanning resumes after the closing '%', so it is never reused as an opening one: "a%X%b"
    // with X=1 gives "a1b".
    pos = close + 1;
  }
  expanded.append(text, pos);
  return expanded;
}

}  // namespace ygz
