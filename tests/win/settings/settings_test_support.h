#pragma once

// A logged-in main window with its settings features connected, over the
// program's own databases, for the settings windows to work beside.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include <windows.h>

#include "board/ui/listing_board.h"
#include "board_test_support.h"
#include "controls/ui/png_image.h"
#include "settings/ui/settings_features.h"
#include "store/local_store.h"
#include "store/settings_tables.h"

namespace ygz::test {

class SettingsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartLoggedIn(env_));
  }

  void TearDown() override {
    board_.reset();
    env_.reset();
  }

  ui::ListingBoard& OpenBoard() {
    ui::ListingBoardOptions options;
    options.screenWidth = 1024;  // ten tools fit
    options.feedTiming.pollIntervalMs = 300;
    options.feedTiming.restartPauseMs = 50;
    board_ = std::make_unique<ui::ListingBoard>(env_->App(), options);
    EXPECT_NE(board_->Create(), nullptr);
    ui::ConnectSettingsFeatures(*board_, env_->App());
    return *board_;
  }

  // One value of the main database (SQL written by the test).
  std::string Query(const std::string& sql) {
    UsersTable any;
    if (!any.Open(env_->MainDb())) return "<closed>";
    const auto value = any.QueryScalar(sql);
    return value ? SqlValueToText(*value) : "<none>";
  }
  bool Run(const std::string& sql) {
    UsersTable any;
    return any.Open(env_->MainDb()) && any.ExecuteScript(sql);
  }

  // Answers the message boxes of this thread, leaving the given windows alone.
  std::unique_ptr<DialogAnswerer> Answerer(std::set<HWND> ignore) {
    return std::make_unique<DialogAnswerer>(GetCurrentThreadId(), std::move(ignore));
  }

  ui::GdiplusSession gdiplus_;
  std::unique_ptr<BoardEnvironment> env_;
  std::unique_ptr<ui::ListingBoard> board_;
};

}  // namespace ygz::test
