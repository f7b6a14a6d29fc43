#pragma once

#include <string>
#include <string_view>

namespace ygz {

// Columns per display line for the row font. width is the feed list
// window's width in pixels; only "宋体" depends on it. The result may be
// below 2 for a narrow window; BreakLines guards against that.
int LineLength(std::string_view fontFace, int fontSize, int listWidth);

// Gives the list control places to wrap: listing texts carry no spaces of
// their own, so a space goes after every N columns (GBK columns: one for an
// ASCII character, two for any other; markup counts none). A bracketed group
// such as the time tag that would end beyond column N moves whole to a new
// line behind " <br>". A run of digits (a phone number) is never split: the
// space goes before it, or after it when it alone fills a line. Runs of
// spaces are collapsed first. N below 2 counts as 2, so every piece advances.
std::string BreakLines(std::string_view text, int lineLength);

// Removes every "<br>".
std::string StripBreaks(std::string_view text);

}  // namespace ygz
