#pragma once

#include <string>

#include "controls/ui/dialog_base.h"

namespace ygz::ui {

// The about box (template 100): the program's name, its version and the
// customer-service hotline. Opened by the main window's menu command and its
// system menu.
class AboutDialog final : public DialogBase {
 public:
  AboutDialog(std::string version, std::string hotline);

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

  std::string version_;
  std::string hotline_;
};

// The texts of the box's two variable lines.
std::string AboutVersionText(const std::string& version);
std::string AboutHotlineText(const std::string& hotline);

}  // namespace ygz::ui
