/*
 * Constructors bind each message table's columns to its members in field order, from index 0 up to
 * one below GetFieldCount, since LocalStore ignores an index outside that range. A member's C++
 * type sets the column's field type.
 */
#include "store/message_tables.h"

namespace ygz {

ChatMsgTable::ChatMsgTable() {
  BindField(0, "id", &id);
  BindField(1, "from", &from);
  BindField(2, "to", &to);
  BindField(3, "time", &time);
  BindField(4, "text", &text);
  BindField(5, "isNew", &isNew);
  BindField(6, "fromName", &fromName);
  BindField(7, "toName", &toName);
  BindField(8, "type", &type);
  // A file made before owner existed gains this column at the schema check.
  BindField(9, "owner", &owner);
}

PushMsgTable::PushMsgTable() {
  BindField(0, "msgId", &msgId);
  BindField(1, "msgType", &msgType);
  BindField(2, "content", &content);
  BindField(3, "linkTo", &linkTo);
  BindField(4, "expireType", &expireType);
  BindField(5, "expireTime", &expireTime);
  BindField(6, "isShow", &isShow);
}

AdTable::AdTable() {
  BindField(0, "adid", &adid);
  BindField(1, "adManagerId", &adManagerId);
  BindField(2, "orderid", &orderid);
  BindField(3, "type", &type);
  BindField(4, "adTitle", &adTitle);
  BindField(5, "path", &path);
  BindField(6, "other", &other);
  BindField(7, "url", &url);
}

}  // namespace ygz
