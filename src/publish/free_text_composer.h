#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "publish/publication.h"

// The free-text publishing window's listing: the text as the user typed or
// pasted it, no route, the contact and phone boxes.
namespace ygz {

// Longest text of each kind, in bytes of GBK text.
inline constexpr std::size_t kFreeTextCargoBytes = 400;
inline constexpr std::size_t kFreeTextVehicleBytes = 280;

struct FreeTextForm {
  ListingKind kind = ListingKind::Cargo;
  std::string text;
  ContactChoice contacts;
  AutoResend resend;
  std::int64_t draftRowId = 0;  // the draft the form was restored from
};

// A typed or pasted text without control characters: a run of line breaks
// or a tab becomes one blank (a pasted two-line listing keeps its words
// apart), every other control character goes. Nothing else changes. A field
// that takes Enter as a new line keeps its line breaks (keepLineBreaks).
std::string CleanTypedText(std::string_view text, bool keepLineBreaks = false);

// A history Content as a window shows it again: every "<br>" removed.
std::string WithoutBreakTags(std::string_view content);

// The publication of the form: the cleaned text is sent and kept as the
// history Content; "endCity" goes empty; a vehicle listing may be blank.
Publication FreeTextPublication(const FreeTextForm& form);

}  // namespace ygz
