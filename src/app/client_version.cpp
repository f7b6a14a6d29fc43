/*
 * Defines the client's version text and the application's title.
 */
#include "app/client_version.h"

#include "ygz_version.h"

namespace ygz {

const char* const kClientVersion = YGZ_VERSION_TEXT;
const char* const kAppTitle = "运格栈";

}  // namespace ygz
