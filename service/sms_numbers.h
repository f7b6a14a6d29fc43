#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ygz::service {

// Numbers one "20" request may name.
inline constexpr std::size_t kMaxSmsRecipients = 50;

// "sendToMobile" as the SMS gateway reads it: parts separated by ";" (also
// the full-width "；" or ","), blanks around a part dropped, empty parts
// skipped. A deliverable number is a mainland mobile number: 11 digits
// starting with "1". The others are listed as undeliverable.
struct SmsRecipients {
  std::vector<std::string> mobile;
  std::vector<std::string> other;
};
SmsRecipients ReadSmsRecipients(std::string_view text);

}  // namespace ygz::service
