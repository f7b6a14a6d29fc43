#include "db_command.h"

#include <iostream>

#include "store/bootstrap_interfaces.h"
#include "store/database_bootstrap.h"
#include "store/file_template_source.h"

namespace ygz::cli {

namespace {

// No one to ask on a command line: report, and never skip the writes.
class ConsolePrompts : public BootstrapPrompts {
 public:
  bool AskYesNo(const std::string& text) override {
    std::cerr << text << '\n';
    return false;
  }
  void Show(const std::string& text, Icon) override { std::cerr << text << '\n'; }
};

void PrintUsage() { std::cerr << "usage: ygz-cli db init DIR [--templates TEMPLATE_DIR] [--presets]\n"; }

}  // namespace

int RunDbCommand(const std::vector<std::string>& args) {
  if (args.size() < 2 || args[0] != "init") {
    PrintUsage();
    return 2;
  }
  const std::string& folder = args[1];
#ifdef YGZ_DB_TEMPLATE_DIR
  std::string templates = YGZ_DB_TEMPLATE_DIR;
#else
  std::string templates;
#endif
  bool presets = false;
  for (std::size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "--presets") {
      presets = true;
    } else if (args[i] == "--templates" && i + 1 < args.size()) {
      templates = args[++i];
    } else {
      PrintUsage();
      return 2;
    }
  }
  if (templates.empty()) {
    std::cerr << "db init: no template folder (use --templates)\n";
    return 2;
  }

  FileTemplateSource source(templates);
  ConsolePrompts prompts;
  if (!WriteFirstStartDatabases(folder, source, prompts, presets)) {
    std::cerr << "db init: could not write the databases into " << folder << '\n';
    return 1;
  }
  std::cout << "ygz.db3 and ygz1.db3 are in " << folder << '\n';
  return 0;
}

}  // namespace ygz::cli
