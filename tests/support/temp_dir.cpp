/*
 * Gives each test a new, empty directory under the system temp folder and removes it, with
 * everything in it, when the TempDir is destroyed.
 */
#include "support/temp_dir.h"

#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <system_error>

namespace ygz::test {

TempDir::TempDir() {
  static std::atomic<unsigned> counter{0};
  std::random_device random;
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  // Retries with a new name until create_directory makes a directory that did not exist. The
  // process-wide counter changes the name on every attempt, even if the clock and random parts
  // repeat.
  for (;;) {
    path_ = std::filesystem::temp_directory_path() /
            ("ygz-test-" + std::to_string(stamp) + "-" + std::to_string(random()) + "-" +
             std::to_string(counter++));
    std::error_code error;
    if (std::filesystem::create_directory(path_, error)) break;
  }
}

TempDir::~TempDir() {
  std::error_code error;
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::filesystem::remove_all(path_, error);
}

}  // namespace ygz::test
