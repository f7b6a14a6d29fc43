#pragma once

#include <windows.h>

#include <string>
#include <utility>

#include "store/bootstrap_interfaces.h"

namespace ygz::ui {

// The bootstrap's questions and messages as message boxes with the
// application's title.
class MessageBoxPrompts : public BootstrapPrompts {
 public:
  explicit MessageBoxPrompts(std::string caption = "运格栈", HWND owner = nullptr)
      : caption_(std::move(caption)), owner_(owner) {}
  bool AskYesNo(const std::string& text) override;
  void Show(const std::string& text, Icon icon) override;
  bool AskRetry(const std::string& text) override;

 private:
  std::string caption_;
  HWND owner_;
};

}  // namespace ygz::ui
