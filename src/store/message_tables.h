#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/local_store.h"

// Chat and system messages, pushed notices and advertisements (main database).
namespace ygz {

// Chat and system messages. Its presence as chatMsg marks a main database as current.
class ChatMsgTable : public LocalStore {
 public:
  ChatMsgTable();
  std::string_view GetTableName() const override { return "ChatMsg"; }
  int GetFieldCount() const override { return 10; }

  std::int64_t id = 0;
  std::int64_t from = 0;
  std::int64_t to = 0;
  double time = 0.0;
  std::string text;
  std::int64_t isNew = 0;
  std::string fromName;
  std::string toName;
  std::int64_t type = 0;
  std::int64_t owner = 0;  // whose copy: the sender's and the recipient's are two rows (0: written before)
};

// Pushed notices.
class PushMsgTable : public LocalStore {
 public:
  PushMsgTable();
  std::string_view GetTableName() const override { return "pushMsg"; }
  int GetFieldCount() const override { return 7; }

  std::int64_t msgId = 0;
  std::int64_t msgType = 0;
  std::string content;
  std::string linkTo;
  std::int64_t expireType = 0;
  std::string expireTime;
  std::int64_t isShow = 0;
};

// Advertisements; the last row's url is the login banner's link.
class AdTable : public LocalStore {
 public:
  AdTable();
  std::string_view GetTableName() const override { return "ad"; }
  int GetFieldCount() const override { return 8; }

  std::int64_t adid = 0;
  std::int64_t adManagerId = 0;
  std::int64_t orderid = 0;
  std::int64_t type = 0;
  std::string adTitle;
  std::string path;
  std::string other;
  std::string url;
};

}  // namespace ygz
