#pragma once

// The tool windows under test: a client logged in as demo at the fixture's
// ygz-service, a shell that only records what it was asked to open, and a
// watcher that answers the program's message boxes and keeps their texts.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "board_test_support.h"
#include "controls/ui/png_image.h"
#include "tools/ui/tool_context.h"

namespace ygz::test {

// Answers the visible message boxes of this thread captioned "运格栈" with
// OK, keeping their texts in order.
class MessageBoxWatcher {
 public:
  MessageBoxWatcher();
  ~MessageBoxWatcher();
  std::vector<std::string> Texts();

 private:
  DWORD thread_;
  std::atomic<bool> stop_{false};
  std::mutex lock_;
  std::vector<std::string> texts_;
  std::vector<HWND> answered_;
  std::thread worker_;
};

class ToolsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  ui::ToolContext Context();
  // What the recorded shell was asked to open (it answers from a worker).
  std::vector<std::wstring> Opened();
  // From now on the shell cannot open anything (no program for it).
  void BreakShell() { shell_->works = false; }
  int NetErrors() const { return netErrors_; }
  Json::Value Express();

  std::unique_ptr<ui::GdiplusSession> gdiplus_;
  std::unique_ptr<BoardEnvironment> env_;
  std::unique_ptr<MessageBoxWatcher> boxes_;
  struct RecordedShell {
    std::mutex lock;
    std::vector<std::wstring> opened;
    std::atomic<bool> works{true};
  };
  std::shared_ptr<RecordedShell> shell_ = std::make_shared<RecordedShell>();
  int netErrors_ = 0;
};

std::string Text(HWND window, int id);
void SetText(HWND window, int id, const std::string& utf8);
void Click(HWND window, int id);

}  // namespace ygz::test
