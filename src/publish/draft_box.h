#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <json/value.h>

#include "app/user_session.h"
#include "publish/publication.h"
#include "store/draft_row.h"

// The draft box: listings written while the service could not be reached,
// each the user's own. Drafts of outage class "2" are sent by the scheduler
// once the client is online again; classes "1" and "3" wait for the user
// (the draft box window, or the window that wrote them, which restores them).
//
// Sending is at least once: the draft stays in the table until the reply
// that accepted it has been recorded, and goes in the same transaction that
// writes its history row. A crash between the service's answer and that
// transaction sends the draft again at the next start: a listing twice
// rather than a listing lost.
namespace ygz {

struct Draft : DraftRow {
  std::int64_t rowId = 0;  // the table has no key of its own
};

// The user's drafts in the order they were written.
std::vector<Draft> ReadDrafts(const std::string& mainDbPath, std::int64_t userId);
bool DeleteDraftRow(const std::string& mainDbPath, std::int64_t userId, std::int64_t rowId);
bool ChangeDraftContent(const std::string& mainDbPath, std::int64_t userId, std::int64_t rowId,
                        const std::string& content);

// Drafts of a file written before drafts had a user become this user's.
bool AdoptOrphanDrafts(const std::string& mainDbPath, std::int64_t userId);
// The user's latest draft waiting for them that a publishing window opens
// with: of that window, and in window 3 of the kind button's caption.
std::optional<Draft> DraftToRestore(const std::string& mainDbPath, std::int64_t userId, int window,
                                    const std::string& kindCaption = {});
// The user's oldest draft the scheduler sends by itself (class "2").
std::optional<Draft> NextScheduledDraft(const std::string& mainDbPath, std::int64_t userId);

// The "4" request of a draft.
Json::Value DraftRequest(const std::string& mainDbPath, const UserSessionData& session, const Draft& draft);

enum class DraftSent {
  Published,       // accepted: recorded in the history and gone from the box
  Kept,            // the request never left: tried again later
  Refused,         // the service said no: kept for the user (class "1"), not retried
  MaybePublished,  // sent but not answered: kept for the user, marked, never sent again by itself
};
// Records the outcome of a draft's exchange (mayHaveArrived as for a
// publication: the request was sent and its answer lost or late).
DraftSent FinishDraftSend(const std::string& mainDbPath, std::int64_t userId, const Draft& draft, int sendResult,
                          const Json::Value& reply, std::int64_t nowMs, bool mayHaveArrived = false);

}  // namespace ygz
