/*
 * Tests ClientConfig::Load on three cases: a missing file, which gives built-in defaults; a CRLF
 * INI file covering every section, where values are read and folders get a trailing backslash; and
 * an environment lookup that expands %NAME% only in folder values.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/client_config.h"
#include "base/utf8_path.h"
#include "support/temp_dir.h"

namespace {

TEST(ClientConfig, MissingFileGivesTheProductDefaults) {
  ygz::test::TempDir dir;
  const auto config = ygz::ClientConfig::Load(dir / "ygz.ini");
  EXPECT_EQ(config.protocolKey, "KPD@RWMZ");
  // Compared as eight bytes including NUL, which a plain literal would cut short.
  EXPECT_EQ(config.passwordKey, std::string("wendfix\0", 8));
  EXPECT_EQ(config.installFolder, "C:\\Program Files\\ygz\\");
  EXPECT_EQ(config.markerFolder, "c:\\");
  EXPECT_EQ(config.expressApiId, "5e71c08a94d2b3f6");
}

TEST(ClientConfig, ReadsEveryValueAndCompletesFolders) {
  ygz::test::TempDir dir;
  std::ofstream(dir / "ygz.ini") << "[service]\r\nServiceUrl=http://127.0.0.1:18080\r\nServiceHotline=0371-1234\r\n"
                                    "ProtocolKey=ABCDEFGH\r\nPasswordKey=k\r\nReceiveTimeoutMs=300\r\nConnectTimeoutMs=-5\r\n"
                                    "[tools]\r\nExpressUrl=http://127.0.0.1:1/express\r\nExpressApiId=0123\r\n"
                                    "MapScriptUrl=http://127.0.0.1:1/map/api?v=1.3\r\nNewsUrl=http://127.0.0.1:2\r\n"
                                    "[paths]\r\nInstallFolder=Z:\\tmp\\测试\r\nMarkerFolder=Z:\\tmp\\m\\\r\n";
  const auto config = ygz::ClientConfig::Load(dir / "ygz.ini");
  EXPECT_EQ(config.serviceUrl, "http://127.0.0.1:18080");
  EXPECT_EQ(config.serviceHotline, "0371-1234");
  EXPECT_EQ(config.protocolKey, "ABCDEFGH");
  // A one-character key is padded with NULs to eight bytes.
  EXPECT_EQ(config.passwordKey, std::string("k\0\0\0\0\0\0\0", 8));
  EXPECT_EQ(config.http.receiveTimeoutMs, 300u);
  // Only ReceiveTimeoutMs is set, yet the data receive timeout follows it.
  EXPECT_EQ(config.http.dataReceiveTimeoutMs, 300u);
  EXPECT_EQ(config.http.connectTimeoutMs, 5000u);  // nonsense keeps the default
  EXPECT_EQ(config.expressUrl, "http://127.0.0.1:1/express");
  EXPECT_EQ(config.expressApiId, "0123");
  EXPECT_EQ(config.mapScriptUrl, "http://127.0.0.1:1/map/api?v=1.3");
  EXPECT_EQ(config.newsUrl, "http://127.0.0.1:2");
  // A folder without a trailing backslash gets one, while one that has it keeps a single
  // backslash.
  EXPECT_EQ(config.installFolder, "Z:\\tmp\\测试\\");
  EXPECT_EQ(config.markerFolder, "Z:\\tmp\\m\\");
  // InstallPath joins the folder and name, and the non-ASCII folder survives the round trip
  // through PathToUtf8.
  EXPECT_EQ(ygz::PathToUtf8(config.InstallPath("ygz.db3")), "Z:\\tmp\\测试\\ygz.db3");
}

TEST(ClientConfig, FoldersExpandTheEnvironment) {
  ygz::test::TempDir dir;
  std::ofstream(dir / "ygz.ini") << "[service]\r\nServiceUrl=http://%HOST%\r\n"
                                    "[paths]\r\nInstallFolder=%LOCALAPPDATA%\\ygz\r\nMarkerFolder=%UNSET%\\m\r\n";
  const auto config = ygz::ClientConfig::Load(dir / "ygz.ini", [](const std::string& name) -> std::optional<std::string> {
    if (name == "LOCALAPPDATA") return "C:\\Users\\张三\\AppData\\Local";
    if (name == "HOST") return "127.0.0.1";
    return std::nullopt;
  });
  EXPECT_EQ(config.installFolder, "C:\\Users\\张三\\AppData\\Local\\ygz\\");
  // An unknown name is left as its literal %UNSET% text.
  EXPECT_EQ(config.markerFolder, "%UNSET%\\m\\");
  EXPECT_EQ(config.serviceUrl, "http://%HOST%");  // only folders are expanded
}

}  // namespace
