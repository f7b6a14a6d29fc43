#pragma once

#include <json/value.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "fault_plan.h"
#include "net/des_cipher.h"
#include "request_journal.h"
#include "service_database.h"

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
  // City codes polled recently, with the time of the last poll; the
  // generator publishes for these.
  std::map<std::string, std::int64_t> watchedCities;
};

// Everything the request handlers share. `lock` guards the database and
// the feed state; handlers run with it held, one at a time.
struct ServiceState {
  ServiceState(const DesCipher& protocolCipher, std::filesystem::path folder)
      : cipher(protocolCipher), dataDir(std::move(folder)) {}

  DesCipher cipher;
  std::filesystem::path dataDir;
  ServiceDatabase db;
  std::mutex lock;
  FeedState feed;
  FaultPlan faults;
  RequestJournal journal;

  std::filesystem::path VersionFile() const { return dataDir / "version.ini"; }
};

}  // namespace ygz::service
