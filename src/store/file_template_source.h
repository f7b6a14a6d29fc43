#pragma once

#include <string>
#include <utility>

#include "store/bootstrap_interfaces.h"

namespace ygz {

// Reads the templates from a folder holding "ygz.db3" and "ygz1.db3" as the
// build makes them (host tools and tests).
class FileTemplateSource : public TemplateSource {
 public:
  explicit FileTemplateSource(std::string folder) : folder_(std::move(folder)) {}
  bool Read(DatabaseTemplate which, std::string& bytes) override;

 private:
  std::string folder_;
};

}  // namespace ygz
