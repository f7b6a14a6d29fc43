#pragma once

#include <span>
#include <string_view>

namespace ygz {

// One courier of the express tool: its radio button, caption, the code the
// tracking API knows it by (empty for the few it has none for) and whether
// its trace needs a verification picture and a code typed by the user.
struct ExpressCourier {
  int buttonId;
  std::string_view caption;
  std::string_view code;
  bool needsVerifyCode;
};

// A caption over the rows of one initial ("常用:", "A.B.C:" ...) and the
// index of the first courier under it.
struct ExpressCourierGroup {
  std::string_view caption;
  int firstIndex;
};

// The 61 couriers in the order of their buttons (1036 to 1096).
std::span<const ExpressCourier> ExpressCouriers();
std::span<const ExpressCourierGroup> ExpressCourierGroups();

}  // namespace ygz
