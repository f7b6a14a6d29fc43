/*
 * Checks three page helpers by searching the text they produce for fixed pieces: the map page from
 * WebMapPage, the escaping of city names by JavaScriptStringText, and the news address from
 * NewsPageUrl. The map page must end with a centerAndZoom call on the escaped city at level 10.
 * Neither a city name nor the script address may close the script element or its attribute early.
 */
#include "tools/web_pages.h"

#include <gtest/gtest.h>

namespace ygz {
namespace {

TEST(WebPagesTest, MapPageCentresOnTheCityAtLevelTen) {
  const std::string page = WebMapPage("郑州", "http://127.0.0.1:1/map/api?v=1.3");
  EXPECT_NE(page.find("content=\"text/html; charset=utf-8\""), std::string::npos);
  EXPECT_NE(page.find("<script type=\"text/javascript\" src=\"http://127.0.0.1:1/map/api?v=1.3\"></script>"),
            std::string::npos);
  EXPECT_NE(page.find("<div id=\"allmap\"></div>"), std::string::npos);
  const std::string ending = "centerAndZoom(\"郑州\",10); </script>\n";
  // Comparing the tail means the centerAndZoom call and the closing script tag must be the very
  // last text of the page, followed only by a newline.
  EXPECT_EQ(page.substr(page.size() - ending.size()), ending);
}

TEST(WebPagesTest, CityNamesCannotLeaveTheScriptString) {
  struct Case {
    const char* name;
    const char* escaped;
  };
  const Case cases[] = {
      {"郑州", "郑州"},
      {"a\");alert(1);(\"", "a\\u0022);alert(1);(\\u0022"},
      {"</script><script>x()</script>", "\\u003C/script\\u003E\\u003Cscript\\u003Ex()\\u003C/script\\u003E"},
      {"a\\b\n'", "a\\u005Cb\\u000A\\u0027"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JavaScriptStringText(c.name), c.escaped) << c.name;
    const std::string page = WebMapPage(c.name, "http://h/api");
    // The first "</script>" after centerAndZoom must also be the last one in the page; a name that
    // closed the element early would put an earlier one there.
    EXPECT_EQ(page.find("</script>", page.find("centerAndZoom")), page.rfind("</script>")) << c.name;
  }
  // A double quote in the script address comes out as %22, so it cannot end the src attribute.
  EXPECT_NE(WebMapPage("x", "http://h/a\"b").find("src=\"http://h/a%22b\""), std::string::npos);
}

TEST(WebPagesTest, NewsPageOfTheUser) {
  EXPECT_EQ(NewsPageUrl("http://h:1/", 12345), "http://h:1/pc/openIfd/toPopNews.do?uid=12345");
  // The base address gives one slash before the path whether or not it ends in a slash.
  EXPECT_EQ(NewsPageUrl("http://h", 10001), "http://h/pc/openIfd/toPopNews.do?uid=10001");
}

}  // namespace
}  // namespace ygz
