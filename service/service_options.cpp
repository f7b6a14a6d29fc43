/*
 * Turns command-line arguments into ServiceOptions, starting from its defaults and reading the
 * arguments strictly as name/value pairs. The first missing value, malformed value or unknown name
 * stops parsing, fills error and returns nothing.
 */
#include "service_options.h"

#include <charconv>
#include <string_view>

namespace ygz::service {

std::optional<ServiceOptions> ParseServiceOptions(int argc, char** argv, std::string& error) {
  ServiceOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string_view name = argv[i];
    // Every option takes a value, so a name given last on its own is an error; the value is
    // consumed by advancing i.
    if (i + 1 >= argc) {
      error = "missing value for " + std::string(name);
      return std::nullopt;
    }
    std::string_view value = argv[++i];
    if (name == "--listen") {
      std::size_t colon = value.rfind(':');
      int port = -1;
      if (colon != std::string_view::npos) {
        auto [end, status] = std::from_chars(value.data() + colon + 1, value.data() + value.size(), port);
        if (status != std::errc() || end != value.data() + value.size()) port = -1;
      }
      if (colon == std::string_view::npos || colon == 0 || port < 0 || port > 65535) {
        error = "--listen wants HOST:PORT";
        return std::nullopt;
      }
      options.host = std::string(value.substr(0, colon));
      options.port = port;
    } else if (name == "--data") {
      options.dataDir = std::string(value);
    } else if (name == "--rate") {
      // The whole value must parse as a number: "12.5" passes, while "12x" and "7000" fail.
      auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), options.rate);
      if (status != std::errc() || end != value.data() + value.size() || options.rate < 0 || options.rate > 6000) {
        error = "--rate wants a number from 0 to 6000";
        return std::nullopt;
      }
    } else if (name == "--key") {
      options.key = std::string(value);
    } else {
      error = "unknown option " + std::string(name);
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace ygz::service
