#pragma once

#include <json/value.h>

#include <cstddef>
#include <deque>
#include <mutex>

namespace ygz::service {

// The decoded inner requests the endpoint received, in order of arrival, for
// tests to read back. Bounded so that a long demo run does not grow it
// without end: the oldest entries go first.
class RequestJournal {
 public:
  static constexpr std::size_t kCapacity = 10000;

  void Add(const Json::Value& request);
  Json::Value All();
  void Clear();

 private:
  std::mutex lock_;
  std::deque<Json::Value> requests_;
};

}  // namespace ygz::service
