// Chat and system messages: "23" sends a chat message to another account,
// "24" hands a user the chat messages not yet delivered to them and the
// system messages (to them or to everyone) above the cursor they send.
#include <string>

#include "net/operations.h"
#include "operations.h"
#include "request_values.h"
#include "sqlite_statement.h"
#include "text_rules.h"

namespace ygz::service {
namespace {

// Counted in bytes, since the check uses std::string::size.
constexpr std::size_t kMaxTextBytes = 2000;
// Row cap for each of the chat and system queries.
constexpr int kMaxFetched = 200;
// One "24" reply carries at most this much message text; the rest of the
// chat waits for the next fetch.
constexpr std::size_t kMaxFetchedBytes = 128 * 1024;
// Undelivered chat messages one sender may have waiting.
constexpr std::int64_t kMaxWaiting = 200;

// The column order must match both SELECTs in FetchMessages.
Json::Value MessageItem(const Statement& row) {
  Json::Value item(Json::objectValue);
  item["infoId"] = static_cast<Json::Int64>(row.Int(0));
  item["fromUserId"] = static_cast<Json::Int64>(row.Int(1));
  item["fromUserName"] = row.Text(2);
  item["infoValue"] = row.Text(3);
  item["addTime"] = static_cast<Json::Int64>(row.Int(4));
  return item;
}

// Unlike RefusalReply, this is an accepted reply whose "state" 0 and message carry the reason;
// RefusalReply is kept for storage failures.
Json::Value Refused(std::string_view reqType, std::string_view message) {
  Json::Value reply = AcceptReply(reqType);
  reply["state"] = 0;
  reply["message"] = std::string(message);
  return reply;
}

}  // namespace

Json::Value SendChat(ServiceState& state, const Account& account, const Json::Value& request) {
  const std::optional<std::int64_t> to = IntegerMember(request, "toUserId");
  const std::string text = TextMember(request, "infoValue").value_or("");
  if (!HasVisibleCharacter(text) || text.size() > kMaxTextBytes)
    return Refused(reqtype::kSendChat, "消息内容不能为空或过长");
  // Rejects a missing id, a message to oneself and an unknown account.
  if (!to || *to == account.userID || !AccountStore(state.db.Handle()).FindById(*to)) {
    return Refused(reqtype::kSendChat, "接收者不存在");
  }
  // Only this sender's undelivered chat counts, so the cap is freed again as recipients fetch.
  Statement waiting(state.db.Handle(), "SELECT COUNT(*) FROM messages WHERE kind = 0 AND from_id = ? AND delivered = 0");
  waiting.Bind(1, account.userID);
  if (waiting.Step() && waiting.Int(0) >= kMaxWaiting) return Refused(reqtype::kSendChat, "未读消息过多，请稍后再发");
  // chatRate.Take is only called after every other check has passed.
  if (!state.chatRate.Take(account.userID, 1, NowMillis())) return Refused(reqtype::kSendChat, "发送过于频繁，请稍后再发");
  Statement insert(state.db.Handle(),
                   "INSERT INTO messages (kind, from_id, from_name, to_id, text, add_time) VALUES (0, ?, ?, ?, ?, ?)");
  insert.Bind(1, account.userID).Bind(2, account.trueName).Bind(3, *to).Bind(4, text).Bind(5, NowMillis());
  if (!insert.Run()) return RefusalReply(reqtype::kSendChat, "发送失败");
  Json::Value reply = AcceptReply(reqtype::kSendChat);
  reply["state"] = 1;
  reply["id"] = static_cast<Json::Int64>(sqlite3_last_insert_rowid(state.db.Handle()));
  return reply;
}

Json::Value FetchMessages(ServiceState& state, const Account& account, const Json::Value& request) {
  const std::int64_t cursor = IntegerMember(request, "sysInfoIds").value_or(0);
  sqlite3* db = state.db.Handle();
  Json::Value chat(Json::arrayValue);
  Json::Value system(Json::arrayValue);
  // An immediate transaction makes reading the chat and marking it delivered one step, so two
  // fetches cannot both return the same messages.
  if (!Exec(db, "BEGIN IMMEDIATE")) return RefusalReply(reqtype::kFetchMessages, "读取失败");
  {
    Statement select(db,
                     "SELECT id, from_id, from_name, text, add_time FROM messages WHERE kind = 0 AND to_id = ? "
                     "AND delivered = 0 ORDER BY id LIMIT ?");
    select.Bind(1, account.userID).Bind(2, kMaxFetched);
    std::size_t bytes = 0;
    // The byte total is checked before each step, so the message that crosses the limit is still
    // sent, and one message always fits. For example, with 100 KiB messages the loop takes the
    // first at 0, the second at 100 KiB, then stops at 200 KiB.
    while (bytes < kMaxFetchedBytes && select.Step()) {
      bytes += select.Text(3).size();
      chat.append(MessageItem(select));
    }
    // Resets the select before the update runs.
    select.Reset();
    // Each chat message is delivered once.
    Statement mark(db, "UPDATE messages SET delivered = 1 WHERE kind = 0 AND to_id = ? AND id <= ?");
    // The rows come back in id order from the lowest undelivered one, so "id <= last" marks
    // exactly the rows returned. With no chat, 0 is bound and the update is skipped.
    mark.Bind(1, account.userID).Bind(2, chat.empty() ? std::int64_t{0} : chat[chat.size() - 1]["infoId"].asInt64());
    if (!chat.empty() && !mark.Run()) {
      Exec(db, "ROLLBACK");
      return RefusalReply(reqtype::kFetchMessages, "读取失败");
    }
    Statement systemRows(db,
                         "SELECT id, from_id, from_name, text, add_time FROM messages WHERE kind = 1 AND id > ? "
                         "AND (to_id = ? OR to_id = 0) ORDER BY id LIMIT ?");
    systemRows.Bind(1, cursor).Bind(2, account.userID).Bind(3, kMaxFetched);
    // The byte count carries on from the chat total, so chat and system messages share a budget of
    // twice kMaxFetchedBytes. System messages are never marked; the client's cursor decides which
    // ones come back.
    while (bytes < 2 * kMaxFetchedBytes && systemRows.Step()) {
      bytes += systemRows.Text(3).size();
      system.append(MessageItem(systemRows));
    }
  }
  if (!Exec(db, "COMMIT")) {
    Exec(db, "ROLLBACK");
    return RefusalReply(reqtype::kFetchMessages, "读取失败");
  }
  Json::Value reply = AcceptReply(reqtype::kFetchMessages);
  reply["state"] = 1;
  reply["chatInfo"] = chat;
  reply["sysInfo"] = system;
  return reply;
}

// A system message has kind 1, from_id 0 and a fixed sender name. to_id 0 reaches every account
// through FetchMessages' "to_id = 0" test.
std::int64_t AddSystemMessage(ServiceState& state, std::int64_t to, const std::string& text) {
  Statement insert(state.db.Handle(),
                   "INSERT INTO messages (kind, from_id, from_name, to_id, text, add_time) VALUES (1, 0, ?, ?, ?, ?)");
  insert.Bind(1, "运格栈").Bind(2, to).Bind(3, text).Bind(4, NowMillis());
  return insert.Run() ? sqlite3_last_insert_rowid(state.db.Handle()) : 0;
}

}  // namespace ygz::service
