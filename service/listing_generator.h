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
// for every city that a client has polled in the last minutes, `rate`
// listings a minute, and now and then it marks one of them dealt.
class ListingGenerator {
 public:
  explicit ListingGenerator(ServiceState& state, double listingsPerMinute);
  ~ListingGenerator();
  ListingGenerator(const ListingGenerator&) = delete;
  ListingGenerator& operator=(const ListingGenerator&) = delete;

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
  bool stopping_ = false;
};

}  // namespace ygz::service
