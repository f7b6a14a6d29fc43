#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ygz {

// The most line breaks a listing's content keeps: a row shows at most three
// lines of its own text before wrapping, so no listing outgrows the list.
inline constexpr int kMaxContentBreaks = 2;

// The widest content (in GBK columns) a row shows: twice the longest text the
// client lets anyone publish, so every real listing shows whole while one of
// hundreds of thousands of characters stays a row of a few lines. Contacts
// and phone numbers are a line at most.
inline constexpr std::size_t kMaxRowContentWidth = 800;
inline constexpr std::size_t kMaxRowContactWidth = 120;

// text cut to maxWidth GBK columns, never inside a character, with "…" when
// something was cut. The listing's detail shows the whole text.
std::string BoundedForRow(std::string_view text, std::size_t maxWidth);

// Text other users wrote (a listing's content, contact, phone) as row
// markup that shows it as it was written: line breaks ("<br>", "<br/>",
// "<br />", any case) survive as "<br>", runs of them fold into one, breaks
// at the ends are dropped and those beyond maxBreaks become blanks; every
// other "<" is written as "<lt>", which the row renderer draws as a plain
// "<", so no tag of the text can style or hide anything. Bidirectional
// controls (U+202A-U+202E, U+2066-U+2069) are dropped: they would reorder
// what the row shows.
std::string ListingTextMarkup(std::string_view text, int maxBreaks);

}  // namespace ygz
