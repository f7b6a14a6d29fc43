#pragma once

#include <windows.h>

#include "store/bootstrap_interfaces.h"

namespace ygz::ui {

// Reads the database templates from the "R_DB3" resources of a module
// (273 the main database, 858 the second).
class ResourceTemplateSource : public TemplateSource {
 public:
  explicit ResourceTemplateSource(HMODULE module = nullptr) : module_(module) {}
  bool Read(DatabaseTemplate which, std::string& bytes) override;

 private:
  HMODULE module_;
};

}  // namespace ygz::ui
