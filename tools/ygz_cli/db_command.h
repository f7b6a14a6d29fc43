#pragma once

#include <string>
#include <vector>

namespace ygz::cli {

// "ygz-cli db ...": args are the words after "db".
//   init DIR [--templates TDIR] [--presets]
// writes "ygz.db3" and "ygz1.db3" into DIR from the database templates as a
// first start would (--presets also runs the first-start preset scripts).
// The templates come from TDIR, or from the folder the build made them in
// when the program was compiled with YGZ_DB_TEMPLATE_DIR.
// Returns the process exit code.
int RunDbCommand(const std::vector<std::string>& args);

}  // namespace ygz::cli
