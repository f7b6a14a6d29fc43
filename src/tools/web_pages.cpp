/*
 * Builds the text of pages the client opens. JavaScriptStringText escapes text for a script
 * string, WebMapPage assembles the map HTML around an escaped city name, and NewsPageUrl joins the
 * news base with a user id. Each works on strings only.
 */
#include "tools/web_pages.h"

#include <cstdio>

namespace ygz {

std::string JavaScriptStringText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\' || c == '\'' || c == '<' || c == '>' || c == '&' || c < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", c);
      out += escaped;
    } else {
      out += ch;
    }
  }
  return out;
}

std::string WebMapPage(std::string_view cityName, std::string_view scriptUrl) {
  std::string page =
      "<!DOCTYPE html>\n"
      "<html>\n<head>\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\n"
      "<style type=\"text/css\">\n"
      "body, html, #allmap {width: 100%; height: 100%; overflow: hidden; margin: 0;}\n"
      "</style>\n";
  // The address is ours (a setting); quotes in it would end the attribute.
  std::string src;
  // Only double quotes are percent-encoded; every other byte goes into the attribute as it is.
  for (char ch : scriptUrl) src += ch == '"' ? std::string("%22") : std::string(1, ch);
  page += "<script type=\"text/javascript\" src=\"" + src + "\"></script>\n";
  page +=
      "<title></title>\n</head>\n<body>\n<div id=\"allmap\"></div>\n</body>\n</html>\n"
      "<script type=\"text/javascript\">\n"
      "var map = new YgzMap.Map(\"allmap\");\n"
      "map.addControl(new YgzMap.ScaleControl());\n"
      "map.addControl(new YgzMap.NavigationControl());\n"
      "map.enableScrollWheelZoom();\n"
      "map.enableContinuousZoom();\n"
      "map.centerAndZoom(\"";
  // The escaped city sits inside the double-quoted argument, followed by zoom level 10.
  page += JavaScriptStringText(cityName);
  page += "\",10); </script>\n";
  return page;
}

std::string NewsPageUrl(std::string_view newsBase, std::int64_t userId) {
  std::string url(newsBase);
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url + "/pc/openIfd/toPopNews.do?uid=" + std::to_string(userId);
}

}  // namespace ygz
