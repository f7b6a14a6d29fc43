#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "publish/publication.h"
#include "publish/structured_composer.h"

// The keyboard publishing window's listing: a route prefix ("郑州->上海 ")
// in front of the text the user writes.
namespace ygz {

// Longest listing text of either kind, in bytes of GBK text.
inline constexpr std::size_t kKeyboardTextBytes = 400;

// text without every occurrence of part (an empty part removes nothing).
std::string RemoveAll(std::string_view text, std::string_view part);

struct RouteText {
  std::string text;
  std::string prefix;
};

// The route prefix of the chosen start ("郑州->") and destination ("上海 ")
// in front of the text, from which the previous prefix is removed first.
RouteText ComposeRoute(std::string_view text, std::string_view previousPrefix, const FormField& start,
                       const FormField& destination);

struct KeyboardForm {
  ListingKind kind = ListingKind::Cargo;
  FormField start;
  FormField destination;
  std::string destinationCodes;
  std::string text;  // the listing text as it stands in the window
  ContactChoice contacts;
  AutoResend resend;
  std::int64_t draftRowId = 0;  // the draft the form was restored from
};

// The publication of the form: the text (without control characters but
// its line breaks) is sent and kept as the history Content with the route;
// the draft's cargotype is "货源" or "车源".
Publication KeyboardPublication(const KeyboardForm& form);

}  // namespace ygz
