#pragma once

namespace ygz {

// The version this client reports to the service at login and compares with
// the update server's version file.
extern const char* const kClientVersion;

// The application's title, used as the caption of windows and messages.
extern const char* const kAppTitle;

}  // namespace ygz
