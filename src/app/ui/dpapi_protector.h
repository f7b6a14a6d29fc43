#pragma once

#include "app/stored_password.h"

namespace ygz::ui {

// Remembered passwords protected by DPAPI for the current Windows user.
class DpapiProtector final : public PasswordProtector {
 public:
  std::optional<std::string> Protect(std::string_view plain) override;
  std::optional<std::string> Unprotect(std::string_view blob) override;
};

}  // namespace ygz::ui
