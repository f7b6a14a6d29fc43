#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace ygz::cli {

struct CommandIo {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

// A subcommand gets the arguments after its name and returns the exit
// status. It reports a problem as one line on err (see Fail) and never lets
// an exception out.
using CommandFunction = int (*)(const std::vector<std::string>& args, CommandIo& io);

struct Command {
  std::string_view name;
  std::string_view usage;  // the arguments, shown after "ygz-cli <name> "
  CommandFunction run;
};

int RunEncode(const std::vector<std::string>& args, CommandIo& io);
int RunDecode(const std::vector<std::string>& args, CommandIo& io);
int RunSend(const std::vector<std::string>& args, CommandIo& io);

}  // namespace ygz::cli
