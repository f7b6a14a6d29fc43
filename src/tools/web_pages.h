#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ygz {

// The text as the inside of a JavaScript string literal between double
// quotes: quotes, backslashes, line ends, "<" and ">" (no "</script>" can
// end the script early) and the other control characters escaped as \uXXXX.
std::string JavaScriptStringText(std::string_view utf8);

// The web map page (UTF-8 HTML): a map filling the window, its script
// loaded from scriptUrl, centred on the city at zoom level 10.
std::string WebMapPage(std::string_view cityName, std::string_view scriptUrl);

// The news page of a user: base + "/pc/openIfd/toPopNews.do?uid=" + id.
std::string NewsPageUrl(std::string_view newsBase, std::int64_t userId);

}  // namespace ygz
