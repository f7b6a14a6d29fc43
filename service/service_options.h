#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace ygz::service {

// ygz-service --listen HOST:PORT --data DIR [--rate LISTINGS_PER_MINUTE] [--key K]
struct ServiceOptions {
  std::string host = "127.0.0.1";
  int port = 8080;
  std::filesystem::path dataDir = "ygz-service-data";
  double rate = 12;  // per watched city and minute
  std::string key;   // the protocol key; empty = the client's default key
};

// Nothing, with a message in error, for unknown or malformed arguments.
std::optional<ServiceOptions> ParseServiceOptions(int argc, char** argv, std::string& error);

inline constexpr const char* kServiceUsage =
    "usage: ygz-service --listen HOST:PORT --data DIR [--rate LISTINGS_PER_MINUTE] [--key K]\n"
    "  --listen  address to serve on (default 127.0.0.1:8080; port 0 picks a free port)\n"
    "  --data    folder of the database and the version file (created when missing)\n"
    "  --rate    generated listings per minute for every city a client watches (default 12, 0 = none)\n"
    "  --key     the 8-character protocol key (default: the client's default key)\n";

}  // namespace ygz::service
