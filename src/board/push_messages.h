#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <json/value.h>

namespace ygz {

// One notice the service pushed with the feed; texts UTF-8.
struct PushMessage {
  std::int64_t msgId = 0;
  std::int64_t msgType = 0;  // 0 hint, 1 notice, 2 warning
  std::string content;
  std::string linkTo;
  std::int64_t expireType = 0;
  std::string expireTime;
};

// The pushed notices kept in the main database's pushMsg table. Every value
// is bound: the texts come from the service.
class PushMessageStore {
 public:
  explicit PushMessageStore(std::string mainDbPath) : path_(std::move(mainDbPath)) {}

  // Stores the elements of a feed reply's "pushMsg" array whose id is not
  // stored yet, in one transaction; the number stored, -1 when the table
  // could not be written (nothing is stored then).
  int Store(const Json::Value& pushMsg) const;
  // The oldest notice not shown yet.
  std::optional<PushMessage> NextUnshown() const;
  [[nodiscard]] bool MarkShown(std::int64_t msgId) const;

 private:
  std::string path_;
};

}  // namespace ygz
