/*
 * Keeps one user's chat and system messages in the chatMsg table. Every method opens its own
 * ChatMsgTable on the path and binds the user id into each filter. ReadCursor reads the user's
 * marker row, creating it on first use. StoreFetched inserts a fetched batch and moves that
 * marker, all in one transaction. The readers share Select. Marker rows have type -1, so the type
 * 0 and 1 filters never return, mark or delete them.
 */
#include "contacts/message_store.h"

#include "store/message_tables.h"

namespace ygz {

namespace {

// The user's own messages: system messages to them or to everyone, chat
// messages from or to them; of the copies, theirs (two users of one
// computer who write to each other each keep one), or one written before
// copies had an owner.
constexpr const char* kOwnMessages =
    "((type = 1 AND ([to] = ? OR [to] = 0)) OR (type = 0 AND ([from] = ? OR [to] = ?))) AND owner IN (?, 0)";
// Appended to filters that do not use kOwnMessages. Its one bound value, the user id, comes last
// in each call's list.
constexpr const char* kOwnCopy = " AND owner IN (?, 0)";

// The SELECT yields no row when a copy with the same id, type, receiver and sender already belongs
// to this owner or to none, so a repeated message inserts nothing. The last five of the fifteen
// bound values feed that check.
bool InsertRow(LocalStore& table, const ChatMessage& m, std::int64_t owner) {
  return table.ExeSQL(
      "INSERT INTO chatMsg (id, type, [from], [to], time, text, isNew, fromName, toName, owner) "
      "SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, ? WHERE NOT EXISTS "
      "(SELECT 1 FROM chatMsg WHERE id = ? AND type = ? AND [to] = ? AND [from] = ? AND owner IN (?, 0))",
      {m.id, std::int64_t{m.type}, m.from, m.to, m.time, m.text, std::int64_t{m.isNew ? 1 : 0}, m.fromName, m.toName,
       owner, m.id, std::int64_t{m.type}, m.to, m.from, owner});
}

}  // namespace

std::optional<std::int64_t> MessageStore::ReadCursor() const {
  ChatMsgTable table;
  if (!table.Open(path_)) return std::nullopt;
  std::optional<std::int64_t> cursor;
  // Example: user 42 with no marker and stored system ids 5 and 9 gets cursor 9 and a new row
  // (type -1, id 9, to 42). With no system messages stored, the cursor starts at 0.
  const bool ok = table.RunInTransaction([&] {
    if (auto marker = table.QueryScalar("SELECT id FROM chatMsg WHERE type = -1 AND [to] = ?", {user_})) {
      cursor = SqlValueToInt(*marker);
      return true;
    }
    const auto highest = table.QueryScalar(
        std::string("SELECT IFNULL(MAX(id), 0) FROM chatMsg WHERE type = 1 AND ([to] = ? OR [to] = 0)") + kOwnCopy,
        {user_, user_});
    // Returning false fails the transaction, so the caller gets nothing.
    if (!highest) return false;
    cursor = SqlValueToInt(*highest);
    return table.ExeSQL("INSERT INTO chatMsg (type, id, [to]) VALUES (-1, ?, ?)", {*cursor, user_});
  });
  return ok ? cursor : std::nullopt;
}

bool MessageStore::StoreFetched(const std::vector<ChatMessage>& messages, std::int64_t cursor) const {
  ChatMsgTable table;
  if (!table.Open(path_)) return false;
  return table.RunInTransaction([&] {
    for (const ChatMessage& message : messages) {
      if (!InsertRow(table, message, user_)) return false;
    }
    // "id < ?" only moves the marker forward: over marker 9, a cursor of 7 changes nothing and 12
    // sets it to 12. Only an existing marker is updated; ReadCursor is what creates it.
    return table.ExeSQL("UPDATE chatMsg SET id = ? WHERE type = -1 AND [to] = ? AND id < ?", {cursor, user_, cursor});
  });
}

bool MessageStore::Insert(const ChatMessage& message) const {
  ChatMsgTable table;
  return table.Open(path_) && InsertRow(table, message, user_);
}

std::vector<ChatMessage> MessageStore::Select(const std::string& condition,
                                              const std::vector<std::int64_t>& values) const {
  std::vector<ChatMessage> found;
  ChatMsgTable table;
  SqlParams params(values.begin(), values.end());
  table.SetFilter(condition, std::move(params));
  table.SetSort("rowid");
  if (!table.OpenWithoutRows(path_)) return found;
  const bool read = table.ReadAll([&] {
    found.push_back(ChatMessage{table.id, static_cast<int>(table.type), table.from, table.to, table.time, table.text,
                                table.isNew != 0, table.fromName, table.toName});
  });
  // A failed open or a failed read both give an empty list, never a partial one.
  if (!read) found.clear();
  return found;
}

std::vector<ChatMessage> MessageStore::AllMessages() const {
  return Select(kOwnMessages, {user_, user_, user_, user_});
}

std::vector<ChatMessage> MessageStore::SystemMessages() const {
  return Select(std::string("type = 1 AND ([to] = ? OR [to] = 0)") + kOwnCopy, {user_, user_});
}

std::vector<ChatMessage> MessageStore::Conversation(std::int64_t partner) const {
  // Partner, user, user, partner cover both directions of the conversation; the last user id is
  // for kOwnCopy.
  return Select(std::string("type = 0 AND (([from] = ? AND [to] = ?) OR ([from] = ? AND [to] = ?))") + kOwnCopy,
                {partner, user_, user_, partner, user_});
}

int MessageStore::UnreadSystemCount() const {
  ChatMsgTable table;
  if (!table.Open(path_)) return 0;
  const auto count =
      table.QueryScalar(std::string("SELECT COUNT(*) FROM chatMsg WHERE type = 1 AND isNew = 1 AND ([to] = ? OR [to] = 0)") +
                            kOwnCopy,
                        {user_, user_});
  return count ? static_cast<int>(SqlValueToInt(*count)) : 0;
}

bool MessageStore::MarkSystemRead() const {
  ChatMsgTable table;
  return table.Open(path_) &&
         table.ExeSQL(std::string("UPDATE chatMsg SET isNew = 0 WHERE type = 1 AND ([to] = ? OR [to] = 0)") + kOwnCopy,
                      {user_, user_});
}

bool MessageStore::MarkConversationRead(std::int64_t partner) const {
  ChatMsgTable table;
  return table.Open(path_) &&
         table.ExeSQL(std::string("UPDATE chatMsg SET isNew = 0 WHERE type = 0 AND [from] = ? AND [to] = ?") + kOwnCopy,
                      {partner, user_, user_});
}

bool MessageStore::DeleteMessage(std::int64_t id, int type) const {
  ChatMsgTable table;
  return table.Open(path_) &&
         table.ExeSQL(std::string("DELETE FROM chatMsg WHERE id = ? AND type = ? AND (") + kOwnMessages + ")",
                      {id, std::int64_t{type}, user_, user_, user_, user_});
}

}  // namespace ygz
