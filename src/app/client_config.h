#pragma once

#include <filesystem>
#include <string>

#include "app/update_check.h"
#include "base/environment_text.h"
#include "platform/http_transport.h"

namespace ygz {

// The hosts, folders and keys of an installation, read from "ygz.ini"
// beside the executable, so a test or a demo can point the client elsewhere.
// Every value has the default of an ordinary installation; tests and the
// demo write their own file pointing at their folders and at a local
// service.
struct ClientConfig {
  // [service]
  std::string serviceUrl = "http://ifd.yungezhan.com";  // endpoint host; the path is fixed
  std::string webUrl = "http://www.yungezhan.com";      // registration, password and account pages
  std::string updateUrl = "http://update.yungezhan.com";
  std::string serviceHotline = "400-611-5656";
  std::string protocolKey = "KPD@RWMZ";
  std::string passwordKey = std::string("wendfix\0", 8);
  // [tools] — the express-tracking API (its base address and the id the
  // client is known by), the map script and the news pages.
  std::string expressUrl = "http://express.yungezhan.com";
  std::string expressApiId = "5e71c08a94d2b3f6";
  std::string mapScriptUrl = "http://map.yungezhan.com/api?v=1.3";
  std::string newsUrl = "http://news.yungezhan.com";
  // Transport time-outs (ConnectTimeoutMs, SendTimeoutMs, ReceiveTimeoutMs).
  HttpSettings http;

  // [paths] — folders are kept as UTF-8 text with their trailing separator.
  std::string installFolder = "C:\\Program Files\\ygz\\";
  std::string markerFolder = "c:\\";  // first-start markers and the version files

  std::filesystem::path InstallPath(const std::string& name) const;
  std::filesystem::path MarkerPath(const std::string& name) const;
  // The version files of the update check ("version.ini", "version2.ini").
  UpdatePaths VersionFiles() const { return {MarkerPath("version.ini"), MarkerPath("version2.ini")}; }

  // Reads the file; missing keys keep their defaults. "%NAME%" in the
  // folders is expanded through the environment, so that one file of an
  // all-users installation gives every user a folder of their own.
  static ClientConfig Load(const std::filesystem::path& iniPath, const EnvironmentLookup& environment = {});
};

}  // namespace ygz
