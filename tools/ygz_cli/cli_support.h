#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli_command.h"
#include "net/des_cipher.h"

namespace ygz::cli {

// Exit statuses: 1 for a failure of the work itself, 2 for bad usage.
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// Writes "ygz-cli: <command>: <message>" as one line to err; returns status.
int Fail(CommandIo& io, std::string_view command, std::string_view message, int status = kExitFailed);

// "--name value" pairs; only the allowed names, each at most once.
// nullopt with a message in error otherwise.
std::optional<std::map<std::string, std::string>> ParseOptions(const std::vector<std::string>& args,
                                                               const std::vector<std::string_view>& allowed,
                                                               std::string& error);

// --key (eight bytes; default the product key) and --uid (a decimal integer).
std::optional<DesCipher> KeyOption(const std::map<std::string, std::string>& options, std::string& error);
std::optional<std::int64_t> UidOption(const std::map<std::string, std::string>& options, std::string& error);

std::string ReadAll(std::istream& in);

}  // namespace ygz::cli
