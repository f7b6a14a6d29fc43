#pragma once

#include <filesystem>

#include "store/store_settings.h"

namespace ygz::test {

// The main and second databases a first start makes from the templates
// embedded in the program, in FOLDER (created as needed); the settings that
// point at them.
StoreSettings PrepareTemplateStore(const std::filesystem::path& folder);

// CPU time of the calling thread in milliseconds (10 ms ticks under Wine,
// so benchmarks average it over many rounds).
double ThreadCpuMs();

}  // namespace ygz::test
