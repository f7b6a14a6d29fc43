// ygz-cli: a protocol tool for the people who maintain the client and the
// service. Each subcommand lives in its own file; add new ones to kCommands.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli_command.h"
#include "ygz_cli/db_command.h"

namespace {

// The first entry whose name matches runs. db's lambda captures nothing, so it converts to
// CommandFunction, and it drops io because RunDbCommand writes to the standard streams itself.
constexpr ygz::cli::Command kCommands[] = {
    {"encode", "[--uid N] [--key K] < request.json", &ygz::cli::RunEncode},
    {"decode", "[--key K] < hex.txt", &ygz::cli::RunDecode},
    {"send", "--service URL [--uid N] [--key K] [--user NAME --password PWD] < request.json", &ygz::cli::RunSend},
    {"db", "init DIR [--templates TDIR] [--presets] | remember DIR USER PASSWORD [--auto]",
     [](const std::vector<std::string>& args, ygz::cli::CommandIo&) { return ygz::cli::RunDbCommand(args); }},
};

void Usage(std::ostream& out) {
  out << "usage:\n";
  for (const auto& command : kCommands) out << "  ygz-cli " << command.name << ' ' << command.usage << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  // A missing or unknown command exits with 2, the usage status.
  if (argc < 2) {
    std::cerr << "ygz-cli: no command given\n";
    Usage(std::cerr);
    return 2;
  }
  const std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    Usage(std::cout);
    return 0;
  }
  ygz::cli::CommandIo io{std::cin, std::cout, std::cerr};
  for (const auto& command : kCommands) {
    if (command.name != name) continue;
    try {
      // The command receives only the words after its name.
      return command.run(std::vector<std::string>(argv + 2, argv + argc), io);
    } catch (const std::exception& e) {
      std::cerr << "ygz-cli: " << name << ": " << e.what() << '\n';
      return 1;
    }
  }
  std::cerr << "ygz-cli: unknown command '" << name << "'\n";
  return 2;
}
