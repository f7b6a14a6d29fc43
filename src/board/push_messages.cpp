#include "board/push_messages.h"

#include <cstdio>
#include <set>

#include "net/reply_reader.h"
#include "store/message_tables.h"

namespace ygz {

int PushMessageStore::Store(const Json::Value& pushMsg) const {
  PushMsgTable table;
  if (!table.Open(path_)) return -1;
  int stored = 0;
  const bool written = table.RunInTransaction([&] {
    // The same id may come twice in one reply as well as in two replies.
    std::set<std::int64_t> seen;
    const ReplyReader items(pushMsg);
    for (unsigned i = 0; i < items.Size(); ++i) {
      const ReplyReader item = items[i];
      // Notices are told apart by id: one that cannot be read (or does not
      // fit the table's integer, as the service writes it) is left out
      // rather than stored as 0, where every such notice would collide.
      const std::optional<int> checked = item.CheckedInt("id");
      if (!checked || *checked <= 0) continue;
      const std::int64_t id = *checked;
      if (!seen.insert(id).second) continue;
      const auto existing = table.QueryScalar("SELECT COUNT(*) FROM pushMsg WHERE msgId = ?", {id});
      if (!existing) return false;
      if (SqlValueToInt(*existing) > 0) continue;
      char expire[64];
      std::snprintf(expire, sizeof expire, "%f", item.Double("expireTime"));
      if (!table.ExeSQL("INSERT INTO pushMsg (msgId, msgType, content, linkTo, expireType, expireTime, isShow) "
                        "VALUES (?, ?, ?, ?, ?, ?, 0)",
                        {id, std::int64_t{item.Int("msgType")}, item.String("content"), item.String("linkTo"),
                         std::int64_t{item.Int("expireType")}, std::string(expire)})) {
        return false;
      }
      ++stored;
    }
    return true;
  });
  return written ? stored : -1;
}

std::optional<PushMessage> PushMessageStore::NextUnshown() const {
  PushMsgTable table;
  table.SetFilter("isShow = 0");
  table.SetSort("rowid");
  if (!table.Open(path_) || table.IsEOF()) return std::nullopt;
  return PushMessage{table.msgId, table.msgType, table.content, table.linkTo, table.expireType, table.expireTime};
}

bool PushMessageStore::MarkShown(std::int64_t msgId) const {
  PushMsgTable table;
  return table.Open(path_) && table.ExeSQL("UPDATE pushMsg SET isShow = 1 WHERE msgId = ?", {msgId});
}

}  // namespace ygz
