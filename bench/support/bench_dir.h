#pragma once

// A temporary folder for one benchmark program, removed when the program
// ends, with fresh copies of the database templates in it.
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace ygz::bench {

class BenchDir {
 public:
  BenchDir() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("ygz-bench-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~BenchDir() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;

  // A copy of the template `from` (ygz.db3 or ygz1.db3) named `name`,
  // replacing an earlier one; its path.
  std::string Fresh(const char* name, const char* from) const {
    const std::filesystem::path target = path_ / name;
    std::filesystem::copy_file(std::filesystem::path(YGZ_DB_TEMPLATE_DIR) / from, target,
                               std::filesystem::copy_options::overwrite_existing);
    return target.string();
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The program's folder, made at first use.
inline const BenchDir& Dir() {
  static BenchDir dir;
  return dir;
}

}  // namespace ygz::bench
