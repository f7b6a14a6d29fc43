// The generated web map page and the news page, loaded by a real browser:
// the page loads, the map script from ygz-service runs and draws the centre
// city; a screenshot is kept for a person to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "service_process.h"
#include "support/temp_dir.h"
#include "tools/web_pages.h"

namespace ygz::test {
namespace {

constexpr const char* kBrowser = "/usr/bin/chromium";

// Runs the browser headless on one page; its standard output.
std::string RunBrowser(const TempDir& dir, const std::string& what, const std::string& url) {
  const std::string command = std::string("timeout 90 ") + kBrowser +
                              " --headless --no-sandbox --disable-gpu --no-first-run --hide-scrollbars"
                              " --user-data-dir=" + (dir / "profile").string() +
                              " --window-size=800,600 --virtual-time-budget=5000 " + what + " '" + url +
                              "' 2>/dev/null";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t read;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, read);
    pclose(pipe);
  }
  return output;
}

class PagesBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(kBrowser)) << "chromium is missing: run scripts/install-packages.sh";
    ASSERT_TRUE(service_.Start());
  }
  TempDir dir_;
  ServiceProcess service_{dir_ / "data", dir_ / "service.log"};
};

TEST_F(PagesBrowserTest, TheMapPageDrawsTheCentreCityWithOurScript) {
  const std::filesystem::path page = dir_ / "webmap.html";
  {
    std::ofstream out(page, std::ios::binary);
    out << WebMapPage("郑州", service_.BaseUrl() + "/map/api?v=1.3");
  }
  const std::string url = "file://" + page.string();
  const std::string dom = RunBrowser(dir_, "--dump-dom", url);
  // The script ran: it drew into a canvas and marked the centre it drew.
  EXPECT_NE(dom.find("data-centre=\"郑州\""), std::string::npos) << dom;
  EXPECT_NE(dom.find("data-zoom=\"10\""), std::string::npos);
  EXPECT_NE(dom.find("<canvas"), std::string::npos);

  const std::filesystem::path shots = std::filesystem::path(YGZ_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(shots);
  const std::filesystem::path shot = shots / "tools_web_map_browser.png";
  std::filesystem::remove(shot);
  RunBrowser(dir_, "--screenshot=" + shot.string(), url);
  ASSERT_TRUE(std::filesystem::exists(shot));
  EXPECT_GT(std::filesystem::file_size(shot), 5000u);
}

TEST_F(PagesBrowserTest, AHostileCityNameStaysText) {
  const std::filesystem::path page = dir_ / "webmap.html";
  {
    std::ofstream out(page, std::ios::binary);
    out << WebMapPage("x\");document.title=\"pwned\";(\"</script><b id=\"inj\">", service_.BaseUrl() + "/map/api?v=1.3");
  }
  const std::string dom = RunBrowser(dir_, "--dump-dom", "file://" + page.string());
  EXPECT_NE(dom.find("<title></title>"), std::string::npos) << dom;  // the injected code never ran
  EXPECT_EQ(dom.find("id=\"inj\""), std::string::npos);
  EXPECT_NE(dom.find("data-centre="), std::string::npos);  // the map was still drawn
}

TEST_F(PagesBrowserTest, TheNewsPageLoads) {
  const std::string url = NewsPageUrl(service_.BaseUrl(), 10001);
  const std::string dom = RunBrowser(dir_, "--dump-dom", url);
  EXPECT_NE(dom.find("最新资讯"), std::string::npos) << dom;
  EXPECT_NE(dom.find("<li>"), std::string::npos);
  const std::filesystem::path shot = std::filesystem::path(YGZ_BINARY_DIR) / "screenshots" / "tools_news_browser.png";
  std::filesystem::create_directories(shot.parent_path());
  RunBrowser(dir_, "--screenshot=" + shot.string(), url);
  EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
}  // namespace ygz::test
