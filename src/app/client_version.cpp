#include "app/client_version.h"

namespace ygz {

const char* const kClientVersion = "2.1.0";
const char* const kAppTitle = "运格栈";

}  // namespace ygz
