#pragma once

#include <string>

namespace ygz {

// The two database templates, by the number of their "R_DB3" resource.
enum class DatabaseTemplate { Main = 273, Second = 858 };

// Where the template bytes come from: the program's resources on Windows,
// the files the build makes on the host.
class TemplateSource {
 public:
  virtual ~TemplateSource() = default;
  // The whole file; false when the template is missing or unreadable.
  virtual bool Read(DatabaseTemplate which, std::string& bytes) = 0;
};

// The questions and messages the bootstrap shows the user. The Windows
// program uses message boxes; tests record them.
class BootstrapPrompts {
 public:
  enum class Icon { Information, Error };

  virtual ~BootstrapPrompts() = default;
  // A Yes/No question; true for Yes.
  virtual bool AskYesNo(const std::string& text) = 0;
  virtual void Show(const std::string& text, Icon icon) = 0;
  // A Retry/Cancel question; true for Retry. Where nobody can answer, the
  // answer is Cancel.
  virtual bool AskRetry(const std::string& /*text*/) { return false; }
};

}  // namespace ygz
