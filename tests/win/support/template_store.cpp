/*
 * Builds the main and second databases from the program's embedded templates through the bootstrap
 * a first start uses, with prompts that answer no and show nothing. Also reads the calling
 * thread's CPU time.
 */
#include "win/support/template_store.h"

#include <windows.h>

#include "store/database_bootstrap.h"
#include "store/ui/resource_template_source.h"

namespace ygz::test {

namespace {

class NoPrompts : public BootstrapPrompts {
 public:
  bool AskYesNo(const std::string&) override { return false; }
  void Show(const std::string&, Icon) override {}
};

}  // namespace

StoreSettings PrepareTemplateStore(const std::filesystem::path& folder) {
  StoreSettings store;
  store.installFolder = folder.string() + "\\";
  ui::ResourceTemplateSource templates(GetModuleHandleW(nullptr));
  NoPrompts prompts;
  DatabaseBootstrap bootstrap(store, templates, prompts);
  bootstrap.PrepareMainDatabase();
  bootstrap.PrepareSecondDatabase();
  return store;
}

double ThreadCpuMs() {
  FILETIME created{}, exited{}, kernel{}, user{};
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
  auto ticks = [](const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  // FILETIME counts 100 ns units, so 10,000 of them make a millisecond: 150,000 ticks give 15.0.
  return static_cast<double>(ticks(kernel) + ticks(user)) / 10000.0;
}

}  // namespace ygz::test
