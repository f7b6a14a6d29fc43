/*
 * Keeps a bounded, mutex-guarded queue of requests; All copies them into a JSON array while
 * holding the lock.
 */
#include "request_journal.h"

namespace ygz::service {

void RequestJournal::Add(const Json::Value& request) {
  std::lock_guard guard(lock_);
  // At capacity, the oldest entry is dropped before the new one is added.
  if (requests_.size() == kCapacity) requests_.pop_front();
  requests_.push_back(request);
}

Json::Value RequestJournal::All() {
  std::lock_guard guard(lock_);
  Json::Value all(Json::arrayValue);
  for (const Json::Value& request : requests_) all.append(request);
  return all;
}

void RequestJournal::Clear() {
  std::lock_guard guard(lock_);
  requests_.clear();
}

}  // namespace ygz::service
