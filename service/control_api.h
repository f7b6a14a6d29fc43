#pragma once

#include <string_view>

namespace httplib {
class Server;
}

namespace ygz::service {

struct ServiceState;
class ListingGenerator;

// Routes for tests under kControlPrefix, a path no client request uses;
// answered only to peers on the loopback interface. See service/README.md.
inline constexpr std::string_view kControlPrefix = "/_control/";

void RegisterControlApi(httplib::Server& server, ServiceState& state, ListingGenerator& generator);

// Back to the seeded state: database, feed memory, planned faults, recorded
// requests and the version file. False when the database cannot be reset.
bool ResetService(ServiceState& state);

}  // namespace ygz::service
