#include "db_command.h"

#include <iostream>

#include "store/bootstrap_interfaces.h"
#include "store/database_check.h"
#include "store/database_bootstrap.h"
#include "store/file_template_source.h"
#include "store/settings_tables.h"
#include "store/store_settings.h"
#include "app/client_config.h"
#include "app/login_flow.h"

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

void PrintUsage() {
  std::cerr << "usage: ygz-cli db init DIR [--templates TEMPLATE_DIR] [--presets]\n"
               "       ygz-cli db remember DIR USER PASSWORD [--auto]\n";
}

// Why a database cannot be used for writing, or nullptr.
const char* DatabaseProblem(const std::string& path) {
  switch (CheckDatabaseFile(path)) {
    case DatabaseFileState::Missing: return "does not exist";
    case DatabaseFileState::Unreadable: return "cannot be read (a folder, or no permission)";
    case DatabaseFileState::Broken: return "is not a usable database";
    case DatabaseFileState::Busy: return "is locked by another program";
    case DatabaseFileState::Usable: break;
  }
  return IsWritableDatabase(path) ? nullptr : "is read-only";
}

// Stores a remembered login in DIR's "ygz.db3" as the login dialog would
// (password in the portable cipher form), so that the client starts with
// that account ready, or logs in by itself with --auto.
int RunRemember(const std::vector<std::string>& args) {
  if (args.size() < 4 || args.size() > 5 || (args.size() == 5 && args[4] != "--auto")) {
    PrintUsage();
    return 2;
  }
  const std::string database = JoinPath(args[1], kMainDatabaseName);
  if (const char* problem = DatabaseProblem(database)) {
    std::cerr << "db remember: " << database << ' ' << problem << '\n';
    return 1;
  }
  const bool autoLogin = args.size() == 5;
  const PasswordCipher cipher(ClientConfig{}.passwordKey);
  const LoginOptions options{true, autoLogin, true};
  SaveLoginSettings(database, args[2], args[3], options, cipher, nullptr);
  // Read back as the login dialog would: only that proves it was stored.
  const auto remembered = ReadRememberedLogin(database, false, cipher, nullptr);
  if (remembered.userName != args[2] || remembered.password != args[3] || !(remembered.options == options)) {
    std::cerr << "db remember: could not store the login in " << database << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int RunDbCommand(const std::vector<std::string>& args) {
  if (!args.empty() && args[0] == "remember") return RunRemember(args);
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
  for (const std::string_view name : {kMainDatabaseName, kSecondDatabaseName}) {
    const std::string database = JoinPath(folder, name);
    if (const char* problem = DatabaseProblem(database)) {
      std::cerr << "db init: " << database << ' ' << problem << '\n';
      return 1;
    }
  }
  std::cout << "ygz.db3 and ygz1.db3 are in " << folder << '\n';
  return 0;
}

}  // namespace ygz::cli
