#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace ygz {

// The product's diagnostic log ("ygz.txt"): fixed tags such as "net excep\n",
// optionally preceded by a local time "%H:%M:%S" without a line end. Shared
// by every thread; each write reaches the file whole and is flushed at once.
class ClientLog {
 public:
  ClientLog() = default;
  ~ClientLog();
  ClientLog(const ClientLog&) = delete;
  ClientLog& operator=(const ClientLog&) = delete;

  // The process-wide log.
  static ClientLog& Instance();

  // Opens (truncating) the log file; false when it cannot be created.
  [[nodiscard]] bool Open(const std::filesystem::path& path);
  void Close();
  bool IsOpen() const;

  // A second destination that receives every write, file open or not
  // (tests and tools read the log through it). An empty function removes it.
  void SetSink(std::function<void(std::string_view)> sink);

  // Writes go nowhere while neither a file is open nor a sink is set.
  void Write(std::string_view text);
  // The local time of nowMs as "%H:%M:%S", then text, in one write.
  void WriteTimed(std::int64_t nowMs, std::string_view text);

  static std::string FormatLocalTime(std::int64_t nowMs);

 private:
  mutable std::mutex mutex_;
  std::FILE* file_ = nullptr;
  std::function<void(std::string_view)> sink_;
};

}  // namespace ygz
