#pragma once

#include <json/value.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "account_quota.h"
#include "fault_plan.h"
#include "net/des_cipher.h"
#include "request_journal.h"
#include "service_database.h"
#include "verified_logins.h"
#include "watch_list.h"

namespace ygz::service {

// What the feed operations remember between polls (in memory only; a
// restart forgets it and the next poll starts afresh).
struct FeedState {
  // Per user, the newest deal event already reported in "clinchViewIds".
  std::map<std::int64_t, std::int64_t> dealCursor;
  // Feed polls answered so far; every kPushEvery-th carries a seeded notice.
  std::int64_t pollCount = 0;
  // Notices queued through the control API for the next feed reply.
  std::vector<Json::Value> queuedPush;
  // Regions polled recently; the generator publishes for these.
  WatchList watched;
};

// Everything the request handlers share. `lock` guards the database and
// the feed state; handlers run with it held, one at a time, so nothing slow
// (a password digest, a delay, a long loop) may run while it is held.
struct ServiceState {
  ServiceState(const DesCipher& protocolCipher, std::filesystem::path folder)
      : cipher(protocolCipher), dataDir(std::move(folder)) {}

  DesCipher cipher;
  std::filesystem::path dataDir;
  ServiceDatabase db;
  std::mutex lock;
  FeedState feed;
  // Per-account rates (guarded by `lock`): chat messages a minute, SMS
  // numbers an hour.
  AccountQuota chatRate{60, 60 * 1000};
  AccountQuota smsRate{200, 3600 * 1000};
  FaultPlan faults;
  RequestJournal journal;
  // Logins already verified (own lock): the password digest is checked
  // outside `lock`, and only once per session.
  VerifiedLogins logins;
  // Set when the service is asked to stop: planned delays end early.
  std::atomic<bool> stopping{false};

  std::filesystem::path VersionFile() const { return dataDir / "version.ini"; }
};

}  // namespace ygz::service
