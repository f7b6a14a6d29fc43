/*
 * Writes one timestamped line to standard error on each call. Each byte below 0x20 becomes '?', so
 * a text cannot break the line. A function-local mutex keeps writers from interleaving.
 */
#include "service_log.h"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

namespace ygz::service {

void LogLine(std::string_view text) {
  static std::mutex lock;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[16];
  std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
  std::string line = std::string(stamp) + " ";
  // Texts from requests must not start lines of their own.
  for (char c : text) line += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  line += '\n';
  // The line is fully built before locking, so only the write and the flush happen under the
  // mutex.
  std::lock_guard guard(lock);
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace ygz::service
