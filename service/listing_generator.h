#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "service_state.h"

namespace ygz::service {

// Publishes invented listings so that the board moves like the real one:
// for every region on the watch list, `rate` listings a minute, and now and
// then it marks one of them dealt. A tick publishes at most kMaxPerTick
// listings and takes the global lock for one listing at a time; credit does
// not pile up beyond a tick's worth, and Stop ends it between two listings.
class ListingGenerator {
 public:
  explicit ListingGenerator(ServiceState& state, double listingsPerMinute);
  ~ListingGenerator();
  ListingGenerator(const ListingGenerator&) = delete;
  ListingGenerator& operator=(const ListingGenerator&) = delete;

  static constexpr int kMaxPerTick = 20;
  static constexpr double kMaxCredit = 2.0;

  void Start();
  void Stop();
  void SetRate(double listingsPerMinute) { rate_ = listingsPerMinute; }
  double Rate() const { return rate_; }

 private:
  void Run();
  void Tick(std::int64_t elapsedMillis);
  void PublishFor(const std::string& watchedCode);

  ServiceState& state_;
  std::atomic<double> rate_;
  std::mt19937 random_;
  std::map<std::string, double> credit_;
  std::thread thread_;
  std::mutex wakeLock_;
  std::condition_variable wake_;
  std::atomic<bool> stopping_{false};
};

}  // namespace ygz::service
