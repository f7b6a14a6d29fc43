/*
 * Holds helpers shared by the ygz-cli subcommands. ParseOptions turns the arguments into a
 * name-to-value map, and KeyOption and UidOption read their entries from it. On failure each one
 * leaves a message in error, which the caller passes to Fail with the usage status. ReadAll gives
 * a subcommand its whole input as one string.
 */
#include "cli_support.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <iterator>
#include <ostream>

namespace ygz::cli {

int Fail(CommandIo& io, std::string_view command, std::string_view message, int status) {
  io.err << "ygz-cli: " << command << ": " << message << '\n';
  return status;
}

std::optional<std::map<std::string, std::string>> ParseOptions(const std::vector<std::string>& args,
                                                               const std::vector<std::string_view>& allowed,
                                                               std::string& error) {
  std::map<std::string, std::string> options;
  // Arguments are read as pairs; for example, "--uid 7 --key abcdefgh" gives {uid:"7",
  // key:"abcdefgh"}. A value is never checked, so "--key --uid" takes "--uid" as the key.
  for (std::size_t i = 0; i < args.size(); i += 2) {
    const std::string& name = args[i];
    // rfind at 0 tests the prefix. The name without its dashes must be in allowed, so a bare "uid"
    // counts as unknown.
    if (name.rfind("--", 0) != 0 || std::find(allowed.begin(), allowed.end(), name.substr(2)) == allowed.end()) {
      error = "unknown option '" + name + "'";
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = "option " + name + " needs a value";
      return std::nullopt;
    }
    // emplace keeps the first value and reports false for a repeated name.
    if (!options.emplace(name.substr(2), args[i + 1]).second) {
      error = "option " + name + " given twice";
      return std::nullopt;
    }
  }
  return options;
}

std::optional<DesCipher> KeyOption(const std::map<std::string, std::string>& options, std::string& error) {
  const auto it = options.find("key");
  // Without --key the product key is used. Any key that FromKey rejects gives nullopt and the
  // message.
  auto cipher = DesCipher::FromKey(it == options.end() ? std::string(kProductKey) : it->second);
  if (!cipher) error = "the key must be exactly 8 bytes";
  return cipher;
}

std::optional<std::int64_t> UidOption(const std::map<std::string, std::string>& options, std::string& error) {
  const auto it = options.find("uid");
  // Without --uid the value is 0.
  if (it == options.end()) return 0;
  std::int64_t uid = 0;
  const std::string& text = it->second;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), uid);
  // from_chars accepts a leading '-' but no '+' or spaces. Text like "12x" fails because end stops
  // early, and overflow sets ec.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
    error = "--uid needs a decimal integer, not '" + text + "'";
    return std::nullopt;
  }
  return uid;
}

std::string ReadAll(std::istream& in) {
  // Reads to the end of the stream and keeps every byte unchanged.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace ygz::cli
