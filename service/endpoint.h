#pragma once

#include <string>
#include <string_view>

#include "service_state.h"

namespace ygz::service {

// The answer to one POST at the service endpoint.
struct EndpointAnswer {
  int status = 200;
  std::string body;
  bool drop = false;  // close the connection without any answer
};

// Decodes the form, the envelope and the cipher, records the inner request,
// applies a planned fault, authenticates the user and runs the operation.
// Malformed input gets HTTP 400 with a refusal reply and a log line.
EndpointAnswer HandleServiceRequest(ServiceState& state, std::string_view body);

}  // namespace ygz::service
