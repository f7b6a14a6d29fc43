#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "store/bootstrap_interfaces.h"
#include "store/file_template_source.h"

namespace ygz::test {

// The templates the build made from resources/sql.
inline std::string TemplateDir() { return YGZ_DB_TEMPLATE_DIR; }
inline std::string MainTemplate() { return TemplateDir() + "/ygz.db3"; }
inline std::string SecondTemplate() { return TemplateDir() + "/ygz1.db3"; }

// Answers the bootstrap's questions with a fixed answer and records every
// question and message.
class RecordingPrompts : public BootstrapPrompts {
 public:
  explicit RecordingPrompts(bool answer = false) : answer_(answer) {}
  bool AskYesNo(const std::string& text) override {
    questions.push_back(text);
    return answer_;
  }
  void Show(const std::string& text, Icon icon) override { messages.emplace_back(text, icon); }
  // Retry questions are recorded and answered by retry (Cancel when unset).
  bool AskRetry(const std::string& text) override {
    retries.push_back(text);
    return retry && retry();
  }

  std::vector<std::string> questions;
  std::vector<std::string> retries;
  std::function<bool()> retry;
  std::vector<std::pair<std::string, Icon>> messages;

 private:
  bool answer_;
};

inline std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs SQL with the sqlite3 command-line shell (not our own code): rows one
// per line, columns separated by '|', NULL written as NULL.
inline std::string Shell(const std::string& database, const std::string& sql) {
  const std::string command = "sqlite3 -batch -noheader -separator '|' -nullvalue NULL " + ShellQuote(database) +
                              " " + ShellQuote(sql) + " 2>&1";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
  }
  return output;
}

// Upper-case hexadecimal of the bytes, as SQLite's hex() writes them.
inline std::string Hex(const std::string& bytes) {
  static const char* const digits = "0123456789ABCDEF";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  return hex;
}

inline void CopyFile(const std::string& from, const std::filesystem::path& to) {
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace ygz::test
