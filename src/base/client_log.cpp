/*
 * One process-wide log guarded by a mutex, where each write goes to the open file and to the
 * optional sink. Open replaces any file already open, and the destructor closes it.
 */
#include "base/client_log.h"

#include <ctime>

#include "base/local_time.h"

namespace ygz {

ClientLog::~ClientLog() { Close(); }

ClientLog& ClientLog::Instance() {
  static ClientLog log;
  return log;
}

bool ClientLog::Open(const std::filesystem::path& path) {
  std::lock_guard lock(mutex_);
  // Reopening closes the current file first, so the new path takes over.
  if (file_) std::fclose(file_);
#ifdef _WIN32
  file_ = _wfopen(path.c_str(), L"wb");
#else
  file_ = std::fopen(path.c_str(), "wb");
#endif
  return file_ != nullptr;
}

void ClientLog::Close() {
  std::lock_guard lock(mutex_);
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

bool ClientLog::IsOpen() const {
  std::lock_guard lock(mutex_);
  return file_ != nullptr;
}

void ClientLog::SetSink(std::function<void(std::string_view)> sink) {
  std::lock_guard lock(mutex_);
  sink_ = std::move(sink);
}

void ClientLog::Write(std::string_view text) {
  std::lock_guard lock(mutex_);
  if (file_) {
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fflush(file_);
  }
  // The sink runs while the mutex is held, so it must not call back into this log.
  if (sink_) sink_(text);
}

void ClientLog::WriteTimed(std::int64_t nowMs, std::string_view text) {
  // The time and the text are joined before the single Write, so no other thread's write can land
  // between them.
  Write(FormatLocalTime(nowMs) + std::string(text));
}

std::string ClientLog::FormatLocalTime(std::int64_t nowMs) {
  // A time that cannot be converted formats from a zeroed tm, giving "00:00:00".
  const std::tm local = LocalTime(nowMs).value_or(std::tm{});
  char text[16];
  const std::size_t n = std::strftime(text, sizeof text, "%H:%M:%S", &local);
  // strftime returns 0 when the text does not fit; "%H:%M:%S" needs 8 of the 16 bytes.
  return std::string(text, n);
}

}  // namespace ygz
