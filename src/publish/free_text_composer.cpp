/*
 * Builds the free-text window's Publication from its form and cleans text the user typed or
 * pasted. It also strips "<br>" tags from a stored history Content before a window shows it again.
 */
#include "publish/free_text_composer.h"

namespace ygz {

// Works on raw UTF-8 bytes. For example, "a\r\n\r\nb" becomes "a b", because the loop swallows the
// whole run of breaks; with keepLineBreaks each '\r' and '\n' is copied unchanged.
std::string CleanTypedText(std::string_view text, bool keepLineBreaks) {
  std::string clean;
  clean.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c == '\r' || c == '\n') && keepLineBreaks) {
      clean += text[i];
    } else if (c == '\r' || c == '\n') {
      while (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n')) ++i;
      clean += ' ';
    } else if (c == '\t') {
      clean += ' ';
    } else if (c < 0x20 || c == 0x7F) {
      // C0 control bytes other than breaks and tab are dropped, and so is DEL.
      continue;
    } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      ++i;  // U+0080 to U+009F, the second set of control characters
    } else {
      // Other bytes of 0x80 and up are copied, so multibyte characters survive whole.
      clean += text[i];
    }
  }
  return clean;
}

// For example, "a<br>b<br>" gives "ab". When find returns npos, substr takes the rest of the
// content before the loop returns.
std::string WithoutBreakTags(std::string_view content) {
  constexpr std::string_view kBreak = "<br>";
  std::string result;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = content.find(kBreak, from);
    result += content.substr(from, at - from);
    if (at == std::string_view::npos) return result;
    from = at + kBreak.size();
  }
}

Publication FreeTextPublication(const FreeTextForm& form) {
  Publication publication;
  publication.kind = form.kind;
  publication.window = 2;
  publication.routed = false;
  // No route is sent, yet start and destination count as chosen even though no names are set.
  publication.startChosen = true;
  publication.destinationChosen = true;
  publication.text = CleanTypedText(form.text);
  publication.historyContent = publication.text;
  publication.contacts = form.contacts;
  publication.resend = form.resend;
  const bool cargo = form.kind == ListingKind::Cargo;
  // The limit is 400 bytes for cargo and 280 for vehicle; the flag is set only for cargo.
  publication.typedText = {cargo ? kFreeTextCargoBytes : kFreeTextVehicleBytes, cargo};
  publication.blankAfterCaption = false;
  publication.draftRowId = form.draftRowId;
  return publication;
}

}  // namespace ygz
