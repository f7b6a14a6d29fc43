#pragma once

#include <cstdint>
#include <string>

#include <json/value.h>

#include "app/republish_queue.h"
#include "app/user_session.h"
#include "publish/publication.h"
#include "publish/publish_outcome.h"
#include "publish/publish_records.h"

// One press of a publishing window's publish button, shared by every
// publishing window: check, then either keep the listing as a draft
// (offline) or send it, then record what the reply says. A listing is
// drafted or sent, never both; only an accepted one is recorded, remembered
// and handed to re-publishing.
namespace ygz {

struct PublishContext {
  std::string mainDbPath;
  UserSessionData session;
  bool online = false;
  std::int64_t nowMs = 0;
  std::int64_t offlineSinceMs = 0;
};

struct PublishStart {
  std::string refusal;  // shown; nothing was written or sent
  bool drafted = false; // kept in the draft box; nothing to send
  std::string message;  // when drafted: what happens to the draft
  Json::Value request;  // to send when neither
  bool ReadyToSend() const { return refusal.empty() && !drafted; }
};

// Before sending: the checks, then (offline) the listing becomes a draft.
// Nothing is deleted before the service has the listing.
PublishStart StartPublication(const PublishContext& context, const Publication& publication);

struct PublishResult {
  PublishOutcome outcome;
  bool drafted = false;      // the failed exchange left the listing in the draft box
  bool republishing = false; // a re-publishing job was queued
  std::string message;       // told to the user (on success: only when the records could not be kept)
  bool Succeeded() const { return outcome.verdict == PublishVerdict::Accepted; }
};

// After the exchange (sendResult and reply as SendRequest gave them):
// history row (with the restored draft gone in the same step), remembered
// choices and re-publishing job for an accepted listing; a draft for one
// that could not be sent. Needs no window: it runs where the exchange ended.
// mayHaveArrived: the exchange failed after the request was sent, so the
// service may hold the listing; its draft then waits for the user instead
// of going again by itself.
PublishResult FinishPublication(const PublishContext& context, const Publication& publication, Json::Value request,
                                int sendResult, const Json::Value& reply, RepublishQueue& republish,
                                bool mayHaveArrived = false);

}  // namespace ygz
