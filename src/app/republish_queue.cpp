/*
 * Keeps saved requests to be sent again a set number of times at a fixed interval. Each job
 * carries its request, remaining count, interval, last send time in clock seconds and a serial
 * that identifies it. Every access to jobs_ is under lock_. RunPass copies the list, sends due
 * jobs outside the lock, then finds each again by serial to count it down. A job that reaches zero
 * is erased by the following pass.
 */
#include "app/republish_queue.h"

#include <algorithm>
#include <charconv>

#include "net/reply_reader.h"

namespace ygz {

std::int64_t CopyOfId(const Json::Value& request) {
  // The id is the service's "msgID" as it came: text or a number of any
  // size; one that is no 64-bit integer is no listing's.
  const ReplyReader read(request);
  // A textual copyOfID is parsed as digits; only empty text is read as a number instead.
  const std::string text = read.String("copyOfID");
  if (text.empty()) return read.Int64("copyOfID");
  std::int64_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  // Characters after the leading digits are ignored ("12x" gives 12); text without leading digits,
  // or out of range, gives 0.
  return error == std::errc() ? id : 0;
}

void RepublishQueue::AddRepublishJob(const Json::Value& request, unsigned count, unsigned intervalMinutes) {
  std::lock_guard guard(lock_);
  // lastSentSeconds starts at now, so the first send waits a full interval; minutes become
  // seconds, so 5 becomes 300.
  jobs_.push_back(RepublishJob{request, count, intervalMinutes * 60U, clock_.NowMs() / 1000, nextSerial_++});
}

void RepublishQueue::RemoveRepublishJob(std::int64_t listingId) {
  std::lock_guard guard(lock_);
  const auto it = std::find_if(jobs_.begin(), jobs_.end(),
                               [&](const RepublishJob& job) { return CopyOfId(job.request) == listingId; });
  // Only the first job for that listing is removed.
  if (it != jobs_.end()) jobs_.erase(it);
}

std::size_t RepublishQueue::RepublishJobCount() const {
  std::lock_guard guard(lock_);
  return jobs_.size();
}

void RepublishQueue::RunPass(const Sender& send) {
  std::vector<RepublishJob> snapshot;
  {
    std::lock_guard guard(lock_);
    snapshot = jobs_;
  }
  std::vector<std::uint64_t> finished;
  for (const RepublishJob& job : snapshot) {
    if (job.remaining == 0) {
      finished.push_back(job.serial);
      continue;
    }
    // The job is skipped until intervalSeconds have passed since its last send.
    if (clock_.NowMs() / 1000 - job.lastSentSeconds < job.intervalSeconds) continue;
    // send runs without the lock, so other calls may add or remove jobs meanwhile.
    send(job.request);
    std::lock_guard guard(lock_);
    // The job may have been removed while it was being sent.
    const auto it = std::find_if(jobs_.begin(), jobs_.end(), [&](const RepublishJob& j) { return j.serial == job.serial; });
    if (it != jobs_.end()) {
      --it->remaining;
      it->lastSentSeconds = clock_.NowMs() / 1000;
    }
  }
  // Only jobs that were already at zero when this pass began are erased here.
  std::lock_guard guard(lock_);
  std::erase_if(jobs_, [&](const RepublishJob& job) {
    return std::find(finished.begin(), finished.end(), job.serial) != finished.end();
  });
}

std::vector<RepublishJob> RepublishQueue::Jobs() const {
  std::lock_guard guard(lock_);
  std::vector<RepublishJob> left;
  // Jobs whose count ran out during the last pass are hidden until the next pass erases them.
  std::copy_if(jobs_.begin(), jobs_.end(), std::back_inserter(left),
               [](const RepublishJob& job) { return job.remaining > 0; });
  return left;
}

std::int64_t RepublishQueue::SecondsToNext(const RepublishJob& job) const {
  const std::int64_t due = job.lastSentSeconds + job.intervalSeconds - clock_.NowMs() / 1000;
  // Zero once the job is due or overdue.
  return due > 0 ? due : 0;
}

bool RepublishQueue::RemoveJob(std::uint64_t serial) {
  std::lock_guard guard(lock_);
  // True when a job with that serial existed.
  return std::erase_if(jobs_, [&](const RepublishJob& job) { return job.serial == serial; }) > 0;
}

void RepublishQueue::RemoveAllJobs() {
  std::lock_guard guard(lock_);
  jobs_.clear();
}

}  // namespace ygz
