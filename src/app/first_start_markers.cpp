#include "app/first_start_markers.h"

#include <fstream>
#include <system_error>

namespace ygz {

void FirstStartMarkers::Ensure() const {
  if (std::ifstream(folder_ / "cdd.txt").is_open()) return;
  // A per-user folder from ygz.ini may not exist before the first start.
  std::error_code ignored;
  std::filesystem::create_directories(folder_, ignored);
  std::ofstream(folder_ / "cdd.txt", std::ios::binary);
  std::ofstream(folder_ / "ygx.txt", std::ios::binary);
}

bool FirstStartMarkers::IsFirstStart() const { return std::ifstream(folder_ / "ygx.txt").is_open(); }

void FirstStartMarkers::Consume() const {
  std::error_code ignored;
  std::filesystem::remove(folder_ / "ygx.txt", ignored);
}

}  // namespace ygz
