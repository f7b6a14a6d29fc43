/*
 * Builds a ClientConfig from an INI file, where each key that is found replaces the built-in
 * default and a time-out is taken only when it is positive. The two folders are expanded through
 * the environment and given a trailing separator. InstallPath and MarkerPath can then simply
 * append a file name before turning the UTF-8 text into a path.
 */
#include "app/client_config.h"

#include "base/ini_file.h"
#include "base/utf8_path.h"

namespace ygz {

std::filesystem::path ClientConfig::InstallPath(const std::string& name) const {
  return PathFromUtf8(installFolder + name);
}

std::filesystem::path ClientConfig::MarkerPath(const std::string& name) const {
  return PathFromUtf8(markerFolder + name);
}

namespace {

std::string WithSeparator(std::string folder) {
  // Adds a backslash only when the folder ends in neither separator, so "D:\ygz" becomes "D:\ygz\"
  // and "D:/ygz/" is kept; an empty folder stays empty, and paths built from it are the bare file
  // name.
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder;
}

}  // namespace

ClientConfig ClientConfig::Load(const std::filesystem::path& iniPath, const EnvironmentLookup& environment) {
  const IniFile ini = IniFile::Load(iniPath);
  ClientConfig config;
  // The field's current value is the fallback, so a missing key leaves its default in place.
  auto text = [&](const char* section, const char* key, std::string& value) {
    value = ini.GetString(section, key, value);
  };
  text("service", "ServiceUrl", config.serviceUrl);
  text("service", "WebUrl", config.webUrl);
  text("service", "UpdateUrl", config.updateUrl);
  text("service", "ServiceHotline", config.serviceHotline);
  text("service", "ProtocolKey", config.protocolKey);
  if (ini.Has("service", "PasswordKey")) {
    // The key is 8 bytes; a shorter text is completed with zero bytes.
    config.passwordKey = ini.GetString("service", "PasswordKey");
    // resize also cuts a longer text down to its first eight bytes.
    config.passwordKey.resize(8, '\0');
  }
  text("tools", "ExpressUrl", config.expressUrl);
  text("tools", "ExpressApiId", config.expressApiId);
  text("tools", "MapScriptUrl", config.mapScriptUrl);
  text("tools", "NewsUrl", config.newsUrl);
  auto milliseconds = [&](const char* key, unsigned& value) {
    const int read = ini.GetInt("service", key, static_cast<int>(value));
    // A value of zero or below keeps the default, so a time-out cannot be switched off from the
    // file.
    if (read > 0) value = static_cast<unsigned>(read);
  };
  milliseconds("ConnectTimeoutMs", config.http.connectTimeoutMs);
  milliseconds("SendTimeoutMs", config.http.sendTimeoutMs);
  milliseconds("ReceiveTimeoutMs", config.http.receiveTimeoutMs);
  // The data-phase time-outs have no keys of their own and follow the send and receive ones.
  config.http.dataSendTimeoutMs = config.http.sendTimeoutMs;
  config.http.dataReceiveTimeoutMs = config.http.receiveTimeoutMs;
  text("paths", "InstallFolder", config.installFolder);
  text("paths", "MarkerFolder", config.markerFolder);
  // Expansion comes first so that the separator check sees the final folder text.
  config.installFolder = WithSeparator(ExpandEnvironmentText(config.installFolder, environment));
  config.markerFolder = WithSeparator(ExpandEnvironmentText(config.markerFolder, environment));
  return config;
}

}  // namespace ygz
