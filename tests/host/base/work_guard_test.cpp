#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "base/client_log.h"
#include "base/clock.h"
#include "base/periodic_worker.h"
#include "base/work_guard.h"

namespace {

// The log's lines, as the sink receives them.
struct LogLines {
  LogLines() {
    log.SetSink([this](std::string_view line) {
      std::lock_guard<std::mutex> hold(lock);
      text += line;
    });
  }
  std::string Text() {
    std::lock_guard<std::mutex> hold(lock);
    return text;
  }
  ygz::ClientLog log;
  std::mutex lock;
  std::string text;
};

TEST(WorkGuard, WhatEscapesIsCaughtAndLoggedOncePerGuard) {
  LogLines lines;
  ygz::WorkGuard guard("feed (3)", &lines.log);
  int runs = 0;
  EXPECT_TRUE(guard.Run([&] { ++runs; }));
  EXPECT_FALSE(guard.Run([] { throw std::out_of_range("Json::LogicError in asInt"); }));
  EXPECT_FALSE(guard.Run([] { throw 42; }));  // not an exception class
  EXPECT_TRUE(guard.Run([&] { ++runs; }));
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(guard.Escapes(), 2);
  // One line, with the operation and what escaped; the second escape of the
  // same work adds none.
  EXPECT_EQ(lines.Text(), "feed (3) failed: Json::LogicError in asInt\n");

  ygz::WorkGuard other("sms (20)", &lines.log);
  EXPECT_FALSE(other.Run([] { throw 1; }));
  EXPECT_EQ(lines.Text(), "feed (3) failed: Json::LogicError in asInt\nsms (20) failed: unknown exception\n");
}

TEST(WorkGuard, WorkerThreadSurvivesAThrowingPiece) {
  // Unguarded, the throw would end the process through std::terminate.
  LogLines lines;
  ygz::WorkGuard guard("contact card (26, 27)", &lines.log);
  bool ok = true;
  std::thread worker([&] { ok = guard.Run([] { throw std::runtime_error("bad card"); }); });
  worker.join();
  EXPECT_FALSE(ok);
  EXPECT_EQ(lines.Text(), "contact card (26, 27) failed: bad card\n");
}

TEST(PeriodicWorker, ARunThatThrowsIsLoggedAndTheWorkerGoesOnAndStops) {
  LogLines lines;
  ygz::ManualClock clock(1000);
  std::atomic<int> runs{0};
  ygz::PeriodicWorker worker(
      "messages (24)", &lines.log, clock, 50,
      [&] {
        // Every run throws: the first at once, the later ones as the clock
        // moves on.
        ++runs;
        throw std::runtime_error("reply read raw");
      },
      1);
  worker.Start();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (runs < 3 && std::chrono::steady_clock::now() < deadline) {
    clock.Advance(50);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_GE(runs.load(), 3);
  EXPECT_TRUE(worker.Running());
  worker.Stop();
  EXPECT_FALSE(worker.Running());
  EXPECT_EQ(lines.Text(), "messages (24) failed: reply read raw\n");
}

TEST(PeriodicWorker, AClockSetBackRunsTheWorkAtOnce) {
  LogLines lines;
  ygz::ManualClock clock(3'600'000);
  std::atomic<int> runs{0};
  ygz::PeriodicWorker worker("re-publishing (4)", &lines.log, clock, 60'000, [&] { ++runs; }, 1);
  const auto waitFor = [&](int count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (runs < count && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return runs.load();
  };
  worker.Start();
  ASSERT_EQ(waitFor(1), 1);
  // An hour back: without the rule the next run would wait an hour and a minute.
  clock.Set(0);
  EXPECT_EQ(waitFor(2), 2);
  worker.Stop();
  EXPECT_EQ(lines.Text(), "");
}

}  // namespace
