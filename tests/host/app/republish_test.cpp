/*
 * Tests the republish queue on an injected clock and the thread that runs its passes. A job holds
 * a request, a number of sendings and an interval in minutes. Each RunPass sends the jobs that are
 * due through the callback and counts them down, and a job with no sendings left is dropped.
 * Jobs() is the manager's view, and jobs are removed by listing id or by serial.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "app/republish_queue.h"
#include "app/republish_thread.h"

namespace {

Json::Value Listing(const char* id) {
  Json::Value request;
  request["reqType"] = "4";
  request["copyOfID"] = id;
  return request;
}

TEST(RepublishQueue, SendsCountTimesAtTheIntervalThenDropsTheJob) {
  ygz::ManualClock clock(1'000'000);
  ygz::RepublishQueue queue(clock);
  std::vector<std::int64_t> sentAt;
  // Records seconds since the clock's start at 1,000,000 ms.
  const auto send = [&](const Json::Value&) { sentAt.push_back(clock.NowMs() / 1000 - 1000); };

  // Two sendings one minute apart: with a pass each second for 130 seconds they fall at 60 and
  // 120, and the job is then gone.
  queue.AddRepublishJob(Listing("77"), 2, 1);
  // Passes every second of injected time, as the thread makes them.
  for (int second = 0; second <= 130; ++second) {
    queue.RunPass(send);
    clock.Advance(1000);
  }
  EXPECT_EQ(sentAt, (std::vector<std::int64_t>{60, 120}));
  EXPECT_EQ(queue.RepublishJobCount(), 0u);
}

TEST(RepublishQueue, RemovesTheFirstJobOfAListingAndIgnoresUnknownIds) {
  ygz::ManualClock clock;
  ygz::RepublishQueue queue(clock);
  Json::Value numeric = Listing("0");
  // The same listing id given as a number instead of text.
  numeric["copyOfID"] = 12;
  queue.AddRepublishJob(Listing("12"), 3, 5);
  queue.AddRepublishJob(numeric, 3, 5);
  queue.AddRepublishJob(Listing("13"), 3, 5);

  // An id with no job changes nothing.
  queue.RemoveRepublishJob(99);
  EXPECT_EQ(queue.RepublishJobCount(), 3u);
  // Each call removes only the first job of that listing, so the two jobs of 12 need two calls.
  queue.RemoveRepublishJob(12);
  queue.RemoveRepublishJob(12);  // the numeric id counts as the same listing
  EXPECT_EQ(queue.RepublishJobCount(), 1u);
  clock.Advance(5 * 60 * 1000);
  std::vector<std::int64_t> sent;
  // After five minutes only the job of 13 is left to send.
  queue.RunPass([&](const Json::Value& r) { sent.push_back(ygz::CopyOfId(r)); });
  EXPECT_EQ(sent, std::vector<std::int64_t>{13});
}

TEST(RepublishQueue, TheManagersViewFollowsTheSendingsAndStopsJobsAtOnce) {
  ygz::ManualClock clock(1'000'000);
  ygz::RepublishQueue queue(clock);
  queue.AddRepublishJob(Listing("21"), 2, 1);
  queue.AddRepublishJob(Listing("21"), 5, 5);  // the same listing twice
  queue.AddRepublishJob(Listing("22"), 5, 10);
  ASSERT_EQ(queue.Jobs().size(), 3u);
  // A one-minute interval gives 60 seconds until the first sending.
  EXPECT_EQ(queue.SecondsToNext(queue.Jobs()[0]), 60);

  const auto none = [](const Json::Value&) {};
  clock.Advance(60'000);
  queue.RunPass(none);
  EXPECT_EQ(queue.Jobs()[0].remaining, 1u);
  // After a sending, the wait starts again from the full interval.
  EXPECT_EQ(queue.SecondsToNext(queue.Jobs()[0]), 60);
  clock.Advance(60'000);
  queue.RunPass(none);
  // Its last sending done, the job leaves the manager before the next pass drops it.
  ASSERT_EQ(queue.Jobs().size(), 2u);
  // What remains first is the five-minute job of listing 21, shown as 300 seconds.
  EXPECT_EQ(queue.Jobs()[0].intervalSeconds, 300u);

  // Stopping one job leaves the other job of the same listing.
  EXPECT_TRUE(queue.RemoveJob(queue.Jobs()[0].serial));
  ASSERT_EQ(queue.Jobs().size(), 1u);
  EXPECT_EQ(ygz::CopyOfId(queue.Jobs()[0].request), 22);
  EXPECT_FALSE(queue.RemoveJob(12345));
  queue.RemoveAllJobs();
  EXPECT_EQ(queue.RepublishJobCount(), 0u);
}

TEST(RepublishThread, SendsDueJobsOnItsOwnThreadAndStops) {
  ygz::ManualClock clock;
  ygz::RepublishQueue queue(clock);
  std::mutex lock;
  int sends = 0;
  // The callback runs on the queue's thread, so the counter is guarded by the mutex.
  ygz::RepublishThread thread(queue, [&](const Json::Value&) {
    std::lock_guard guard(lock);
    ++sends;
  });
  queue.AddRepublishJob(Listing("5"), 1, 1);
  thread.Start();
  // Advancing the clock from the test thread makes the job due; the loop then waits up to about
  // two seconds for the thread to send it.
  clock.Advance(60 * 1000);
  for (int i = 0; i < 100 && queue.RepublishJobCount() > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  thread.Stop();
  EXPECT_FALSE(thread.Running());
  EXPECT_EQ(queue.RepublishJobCount(), 0u);
  std::lock_guard guard(lock);
  // The single job was sent exactly once before Stop ended the thread.
  EXPECT_EQ(sends, 1);
}

}  // namespace
