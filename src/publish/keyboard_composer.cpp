/*
 * Builds the keyboard window's route prefix and its Publication, reusing CleanTypedText with line
 * breaks kept.
 */
#include "publish/keyboard_composer.h"

#include "publish/free_text_composer.h"

namespace ygz {

// Copies the text between matches. For example, RemoveAll("a--b--", "--") gives "ab".
std::string RemoveAll(std::string_view text, std::string_view part) {
  if (part.empty()) return std::string(text);
  std::string result;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = text.find(part, from);
    result += text.substr(from, at - from);
    if (at == std::string_view::npos) return result;
    from = at + part.size();
  }
}

// With start 郑州 and destination 上海 both chosen, the prefix is "郑州->上海 ". Removing the old prefix
// first keeps a changed route from stacking a second prefix.
RouteText ComposeRoute(std::string_view text, std::string_view previousPrefix, const FormField& start,
                       const FormField& destination) {
  RouteText route;
  if (start.chosen) route.prefix += start.text + "->";
  if (destination.chosen) route.prefix += destination.text + " ";
  route.text = route.prefix + RemoveAll(text, previousPrefix);
  return route;
}

Publication KeyboardPublication(const KeyboardForm& form) {
  Publication publication;
  publication.kind = form.kind;
  publication.window = 3;
  publication.startName = form.start.text;
  // The placeholder caption "始发地" counts as no start.
  publication.startChosen = form.start.chosen && form.start.text != "始发地";
  publication.destinationName = form.destination.text;
  publication.destinationChosen = form.destination.chosen;
  publication.destinationCodes = form.destinationCodes;
  publication.text = CleanTypedText(form.text, true);  // the field takes Enter as a new line
  publication.historyContent = publication.text;
  publication.contacts = form.contacts;
  publication.resend = form.resend;
  publication.cargoType = form.kind == ListingKind::Cargo ? "货源" : "车源";
  publication.typedText = {kKeyboardTextBytes, true};
  publication.draftRowId = form.draftRowId;
  return publication;
}

}  // namespace ygz
