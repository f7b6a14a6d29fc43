#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <json/value.h>

#include "app/user_session.h"
#include "publish/history_pick.h"

// The publishing history of one user: the rows the history dialog lists,
// the requests that publish them again or deal/delete their listings at
// the service, and the local changes once the service agreed. Every read
// and change is limited to the user's own rows.
namespace ygz {

// One line of the history list.
struct HistoryLine {
  std::int64_t id = 0;
  std::string content;  // UTF-8, as stored
  bool dealt = false;
  std::string addTime;  // without the seconds
  std::int64_t releaseType = 0;
};

inline constexpr std::size_t kMaxRepublished = 10;

// Operations of reqType "13".
enum class ListingOperation { Delete = 1, MarkDealt = 2 };

// The user's rows, newest first; empty when the database cannot be read.
std::vector<HistoryLine> ReadHistoryLines(const std::string& mainDbPath, std::int64_t userId);

// The user's rows with these ids, in the order of ids (unknown ids and other
// users' rows are left out).
std::vector<HistoryPick> ReadHistoryPicks(const std::string& mainDbPath, std::int64_t userId,
                                          const std::vector<std::int64_t>& ids);

// "发布2", … for releaseType 1 to 3; empty otherwise.
std::string SourceText(std::int64_t releaseType);

// Why these rows cannot be published again (the user's message), or empty.
std::string RepublishRefusal(std::size_t ticked, const std::vector<HistoryPick>& picks);

// reqType "18" with one "record" per pick. Window 2 rows start in the
// session's city; the others in the code of their start city's name.
Json::Value RepublishRequest(const std::string& mainDbPath, const UserSessionData& session,
                             const std::vector<HistoryPick>& picks);
// The message after a "18" exchange (empty: nothing to say).
std::string RepublishOutcome(int sendResult, const Json::Value& reply);

// reqType "13" for the listings (InfoIds) of the picks.
Json::Value OperateRequest(const UserSessionData& session, const std::vector<HistoryPick>& picks,
                           ListingOperation operation);
// Whether the service did it ("isSucceed" 1).
bool OperateSucceeded(int sendResult, const Json::Value& reply);
// Deletes the rows or marks them dealt, in one transaction, the user's own only.
bool ApplyOperation(const std::string& mainDbPath, std::int64_t userId, const std::vector<HistoryPick>& picks,
                    ListingOperation operation);

}  // namespace ygz
