/*
 * Runs the generator's background thread. Run wakes every kTickMillis until Stop, and Tick turns
 * the elapsed time into per-region credit at the current rate. Each whole unit of credit becomes
 * one listing through PublishFor. The shared state lock is taken to read the watch list and again
 * for each listing, never while waiting.
 */
#include "listing_generator.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "listing_composer.h"
#include "region_table.h"

namespace ygz::service {
namespace {

constexpr std::int64_t kTickMillis = 250;
// One generated listing in this many makes an earlier one dealt.
constexpr int kDealOneIn = 6;

}  // namespace

ListingGenerator::ListingGenerator(ServiceState& state, double listingsPerMinute)
    : state_(state), rate_(listingsPerMinute), random_(std::random_device{}()) {}

ListingGenerator::~ListingGenerator() { Stop(); }

void ListingGenerator::Start() {
  // Start must not run while a thread is still joinable, since assigning to a joinable std::thread
  // terminates the program.
  stopping_ = false;
  thread_ = std::thread([this] { Run(); });
}

void ListingGenerator::Stop() {
  {
    std::lock_guard guard(wakeLock_);
    // Setting the flag under wakeLock_ keeps the notify from slipping in between Run's predicate
    // check and its wait.
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ListingGenerator::Run() {
  auto last = std::chrono::steady_clock::now();
  std::unique_lock wait(wakeLock_);
  // wait_for returns false on a plain timeout, so the body runs once per tick; the loop ends as
  // soon as the predicate sees stopping_.
  while (!wake_.wait_for(wait, std::chrono::milliseconds(kTickMillis), [this] { return stopping_.load(); })) {
    auto now = std::chrono::steady_clock::now();
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count();
    last = now;
    // wakeLock_ is released during Tick, so Stop can set the flag and notify without waiting for a
    // whole tick.
    wait.unlock();
    Tick(elapsed);
    wait.lock();
  }
}

void ListingGenerator::Tick(std::int64_t elapsedMillis) {
  const double rate = rate_;
  std::vector<std::string> watched;
  {
    std::lock_guard guard(state_.lock);
    watched = state_.feed.watched.Current(NowMillis());
  }
  // Credit of regions no longer watched is dropped; binary_search relies on Current returning
  // sorted codes.
  std::erase_if(credit_, [&watched](const auto& entry) {
    return !std::binary_search(watched.begin(), watched.end(), entry.first);
  });
  int published = 0;
  for (const std::string& code : watched) {
    double& credit = credit_[code];
    // At 60 a minute and 250 ms elapsed, credit grows by 0.25. The kMaxCredit cap means a long
    // pause publishes at most two listings per region.
    credit = std::min(credit + rate * static_cast<double>(elapsedMillis) / 60000.0, kMaxCredit);
    // The kMaxPerTick limit counts across all regions, and leftover credit carries over to the
    // next tick.
    for (; credit >= 1.0 && published < kMaxPerTick; credit -= 1.0, ++published) {
      if (stopping_) return;
      std::lock_guard guard(state_.lock);
      PublishFor(code);
    }
  }
}

// A listing starting in the watched region: the city or county itself, a
// city of a watched province, any city for the whole country.
void ListingGenerator::PublishFor(const std::string& watchedCode) {
  std::string code = watchedCode;
  // A code of under four characters, such as "" for the whole country, is widened to a random
  // known city whose code starts with it.
  if (code.size() < 4) {
    std::vector<std::string> matches;
    for (const Region& city : KnownCities())
      if (city.code.substr(0, code.size()) == code) matches.emplace_back(city.code);
    if (matches.empty()) return;
    code = matches[std::uniform_int_distribution<std::size_t>(0, matches.size() - 1)(random_)];
  }
  if (RegionNameForCode(code).empty()) return;
  ListingStore listings(state_.db.Handle());
  listings.Insert(ComposeListing(random_, code, NowMillis()));
  // One time in kDealOneIn, a generated listing that RecentOpenGenerated finds for this code is
  // marked dealt.
  if (std::uniform_int_distribution<int>(1, kDealOneIn)(random_) == 1) {
    if (auto dealt = listings.RecentOpenGenerated(code, kGeneratedPublisherBase)) listings.MarkDealt({*dealt});
  }
}

}  // namespace ygz::service
