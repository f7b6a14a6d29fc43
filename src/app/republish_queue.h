#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include <json/value.h>

#include "base/clock.h"

namespace ygz {

// One listing to be re-sent: a complete request (its "copyOfID" names the
// listing), the sends still to do, and the pacing in seconds.
struct RepublishJob {
  Json::Value request;
  unsigned remaining = 0;
  unsigned intervalSeconds = 0;
  std::int64_t lastSentSeconds = 0;
  std::uint64_t serial = 0;  // tells jobs of the same listing apart
};

// The jobs of automatic re-publishing. Every access happens under one lock,
// which is never held while a request is being sent.
class RepublishQueue {
 public:
  using Sender = std::function<void(const Json::Value& request)>;

  explicit RepublishQueue(const Clock& clock) : clock_(clock) {}

  // Appends a copy of the request, to be sent count times, every
  // intervalMinutes, the first time one interval from now.
  void AddRepublishJob(const Json::Value& request, unsigned count, unsigned intervalMinutes);
  // Removes the first job whose request's "copyOfID" equals listingId.
  void RemoveRepublishJob(std::int64_t listingId);
  std::size_t RepublishJobCount() const;

  // One pass of the re-publishing thread: sends every job that is due (the
  // reply is not looked at; a failed send counts as a send) and drops the
  // jobs that had nothing left to send.
  void RunPass(const Sender& send);

  // The jobs with sendings left, in queue order (a copy, for the manager).
  std::vector<RepublishJob> Jobs() const;
  // Seconds until the job's next sending (0: due now).
  std::int64_t SecondsToNext(const RepublishJob& job) const;
  // Removes exactly that job (two jobs may re-publish one listing); false
  // when it is gone already. A sending in progress still completes.
  bool RemoveJob(std::uint64_t serial);
  void RemoveAllJobs();

 private:
  const Clock& clock_;
  mutable std::mutex lock_;
  std::vector<RepublishJob> jobs_;
  std::uint64_t nextSerial_ = 1;
};

// The listing id a request re-publishes: its "copyOfID" as an integer, whether
// it travels as text or as a number; 0 when absent.
std::int64_t CopyOfId(const Json::Value& request);

}  // namespace ygz
