#pragma once

#include <filesystem>

namespace ygz {

// The two marker files of a first start: "cdd.txt" says the program has run
// on this computer; "ygx.txt", written with it, says the next start is the
// first one (presets still to run). Deleting "cdd.txt" makes the next start a
// first start again.
class FirstStartMarkers {
 public:
  explicit FirstStartMarkers(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Creates both markers, and their folder, when "cdd.txt" is missing.
  // Failures are silent.
  void Ensure() const;
  // Whether "ygx.txt" is there: this start is a first start.
  bool IsFirstStart() const;
  // Deletes "ygx.txt" once the first-start presets have run.
  void Consume() const;

 private:
  std::filesystem::path folder_;
};

}  // namespace ygz
