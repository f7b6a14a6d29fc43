/*
 * Serves the history dialog. ReadHistoryLines lists a user's t_history rows, ReadHistoryPicks
 * loads the ticked ones and RepublishRefusal vets them. RepublishRequest or OperateRequest then
 * builds the reqType "18" or "13" request. After the exchange, RepublishOutcome or
 * OperateSucceeded read the reply, and ApplyOperation is the local step for when OperateSucceeded
 * is true. Every query and statement filters on Userid, so one user's calls never touch another's
 * rows.
 */
#include "publish/publish_history.h"

#include "cities/city_directory.h"
#include "net/operations.h"
#include "net/reply_reader.h"
#include "store/listing_tables.h"

namespace ygz {

namespace {

// A refusal's reason longer than this is not shown.
constexpr std::size_t kMaxReasonBytes = 1024;

}  // namespace

std::vector<HistoryLine> ReadHistoryLines(const std::string& mainDbPath, std::int64_t userId) {
  std::vector<HistoryLine> lines;
  HistoryTable row;
  row.SetFilter("Userid = ?", {userId});
  row.SetSort("ID desc");
  // Any failure while walking the rows empties the list, so the dialog never shows a partial
  // history.
  if (!row.OpenWithoutRows(mainDbPath)) return lines;
  const bool read = row.ReadAll([&] {
    // Drops the last three characters, the ":ss" of a HistoryTimestamp stamp: "… 09:15:30" becomes
    // "… 09:15". A text of three characters or fewer is kept whole.
    std::string time = row.AddTime.size() > 3 ? row.AddTime.substr(0, row.AddTime.size() - 3) : row.AddTime;
    // A row counts as dealt only when DealState is 2.
    lines.push_back({row.ID, row.Content, row.DealState == 2, std::move(time), row.releaseType});
  });
  if (!read) lines.clear();
  return lines;
}

std::vector<HistoryPick> ReadHistoryPicks(const std::string& mainDbPath, std::int64_t userId,
                                          const std::vector<std::int64_t>& ids) {
  std::vector<HistoryPick> picks;
  // Each id is looked up on its own, which keeps the caller's order; an id that is not the user's
  // row is dropped silently.
  for (std::int64_t id : ids) {
    if (auto pick = ReadHistoryPick(mainDbPath, userId, id)) picks.push_back(std::move(*pick));
  }
  return picks;
}

// For example, 2 gives "发布2", while 0 or 4 give an empty text.
std::string SourceText(std::int64_t releaseType) {
  if (releaseType < 1 || releaseType > 3) return {};
  return "发布" + std::to_string(releaseType);
}

std::string RepublishRefusal(std::size_t ticked, const std::vector<HistoryPick>& picks) {
  if (ticked == 0) return "请选择一条信息";
  if (ticked > kMaxRepublished) return "最多只能选择重发十条信息";
  // Fewer picks than ticks means some ticked row was no longer found for this user; it is answered
  // as if nothing valid were chosen.
  if (picks.size() != ticked) return "请选择一条信息";
  for (const HistoryPick& pick : picks) {
    // A single dealt row refuses the whole batch.
    if (pick.DealState == 2) return "已成交的记录不能再次发布";
  }
  return {};
}

Json::Value RepublishRequest(const std::string& mainDbPath, const UserSessionData& session,
                             const std::vector<HistoryPick>& picks) {
  Json::Value request(Json::objectValue);
  request["reqType"] = "18";
  request["userName"] = session.userName;
  request["userPwd"] = session.userPwd;
  request["userID"] = static_cast<Json::Int>(static_cast<std::int32_t>(static_cast<std::int64_t>(session.userID)));
  Json::Value records(Json::arrayValue);
  for (const HistoryPick& pick : picks) {
    Json::Value record(Json::objectValue);
    // A start that names no one region (several names, a placeholder) goes
    // out as the home city, as a direct publication's does; never empty.
    record["startCity"] =
        pick.releaseType == 2 ? session.cityID
                              : CityCodeForName(mainDbPath, pick.startCity).value_or(session.cityID);
    // Every record goes out with an empty endCity.
    record["endCity"] = "";
    // The service's listing id is sent as a string here, unlike FinishPublication, which sends it
    // as a number.
    record["copyOfID"] = std::to_string(pick.InfoId);
    record["msgType"] = std::to_string(pick.MsgType);
    record["content"] = pick.Content;
    record["contacts"] = pick.Contact1 + " " + pick.Contact2;
    // Parts are joined with single blanks whether empty or not: a row with only Phone1 gives that
    // number followed by three blanks.
    record["phone"] = pick.Phone1 + " " + pick.Phone2 + " " + pick.Phone3 + " " + pick.Phone4;
    records.append(record);
  }
  request["record"] = records;
  return request;
}

std::string RepublishOutcome(int sendResult, const Json::Value& reply) {
  const ReplyReader read(reply);
  // A refusal with its reason: saying nothing would look like success. A
  // reason too long for a message box is no reason.
  const std::string reason = read.CheckedString(member::kMessage, kMaxReasonBytes).value_or("");
  // After a failed exchange, the reply's own reason wins over the generic network text.
  if (sendResult == -1) return !reason.empty() ? reason : "网络异常，请保持网络畅通后继续操作。";
  // A state out of range is neither success nor the daily limit.
  const int state = read.CheckedInt("state").value_or(0);
  if (state == 1) return "发布成功";
  if (state == 2) return "您今天发布数目已经达到上限1000条.";
  return reason;
}

Json::Value OperateRequest(const UserSessionData& session, const std::vector<HistoryPick>& picks,
                           ListingOperation operation) {
  std::string ids;
  for (const HistoryPick& pick : picks) {
    // InfoIds 5 and 7 give "5,7", with no comma before the first.
    if (!ids.empty()) ids += ',';
    ids += std::to_string(pick.InfoId);
  }
  Json::Value request(Json::objectValue);
  request["reqType"] = "13";
  request["userName"] = session.userName;
  request["userPwd"] = session.userPwd;
  request["msgID"] = ids;
  request["operate"] = static_cast<int>(operation);
  return request;
}

bool OperateSucceeded(int sendResult, const Json::Value& reply) {
  // A failed exchange is never success, whatever the reply holds.
  if (sendResult == -1) return false;
  // Only a readable, non-zero integer says done: anything else leaves the
  // local rows as they are.
  const std::optional<int> done = ReplyReader(reply).CheckedInt("isSucceed");
  return done && *done != 0;
}

bool ApplyOperation(const std::string& mainDbPath, std::int64_t userId, const std::vector<HistoryPick>& picks,
                    ListingOperation operation) {
  HistoryTable table;
  // The filter matches no row; the table serves only as a connection for the statements below.
  table.SetFilter("0");
  if (!table.Open(mainDbPath)) return false;
  const char* sql = operation == ListingOperation::Delete ? "DELETE FROM [t_history] WHERE ID = ? and Userid = ?"
                                                          : "UPDATE [t_history] SET DealState = 2 WHERE ID = ? and Userid = ?";
  // The lambda stops at the first failed row and returns false, so RunInTransaction sees the
  // failure for the whole batch.
  return table.RunInTransaction([&] {
    for (const HistoryPick& pick : picks) {
      // Uses the local row ID, not the service's InfoId, and repeats the Userid condition.
      if (!table.ExeSQL(sql, {pick.ID, userId})) return false;
    }
    return true;
  });
}

}  // namespace ygz
