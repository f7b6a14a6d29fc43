#pragma once

#include <cstdint>
#include <string>

#include "publish/publication.h"
#include "store/local_store.h"

// What a publication leaves in the main database: the history row, the
// remembered choices of the form and the drafts of the draft box.
namespace ygz {

// Rows of t_history one user keeps before the oldest goes.
inline constexpr int kHistoryCap = 1000;

// Local time "%04d-%02d-%02d %02d:%02d:%02d" of milliseconds since 1970.
std::string HistoryTimestamp(std::int64_t nowMs);

// Appends the user's history row (InfoId msgID) and, in the same
// transaction, first drops that user's oldest rows beyond the cap.
bool WriteHistoryRecord(const std::string& mainDbPath, const Publication& publication, std::int64_t userId,
                        std::int64_t msgID, std::int64_t nowMs);

// WriteHistoryRecord's work on an open connection to the main database,
// inside a transaction the caller holds.
bool AppendHistoryRow(LocalStore& history, const Publication& publication, std::int64_t userId, std::int64_t msgID,
                      std::int64_t nowMs);

// The contact ticks, typed phone and re-publishing choice in SystemSet row 1.
bool RememberChoices(const std::string& mainDbPath, const ContactChoice& contacts, const AutoResend& resend);

// Outage class of a draft: "1" offline more than 120 s, "2" up to 120 s,
// "3" the clock earlier than the moment the client went offline.
std::string OutageClass(std::int64_t nowMs, std::int64_t offlineSinceMs);

// The user's draft of the window and kind; the same listing (kind, text and
// destination) is kept once however often it is drafted.
bool WriteDraft(const std::string& mainDbPath, const Publication& publication, std::int64_t userId,
                const std::string& outageClass, std::int64_t nowMs);
// Every draft of the user's of the window and kind goes, whatever its
// outage class: a draft still waiting to be sent by itself would otherwise
// publish the listing a second time.
bool DeleteDraft(const std::string& mainDbPath, std::int64_t userId, int window, ListingKind kind);

}  // namespace ygz
