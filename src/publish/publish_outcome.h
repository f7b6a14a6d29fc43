#pragma once

#include <cstdint>
#include <string>

#include <json/value.h>

// How a publication went, judged from the result of the exchange and the reply.
namespace ygz {

inline constexpr const char* kDailyLimitText = "您今天发布数目已经达到上限1000条.";

enum class PublishVerdict {
  Accepted,         // sent, reply state 0 or 1
  DailyLimit,       // reply state 2
  Refused,          // the service refused it or answered another state
  TransportFailed,  // no reply at all
};

struct PublishOutcome {
  PublishVerdict verdict = PublishVerdict::TransportFailed;
  std::int64_t msgID = 0;     // the new listing's id (Accepted only)
  std::string message;        // what the user is told when it did not go
};

// sendResult: SendRequest's 0 or -1; reply: the decoded reply (null after a
// failed exchange). Success needs both the exchange and the state.
PublishOutcome JudgePublishReply(int sendResult, const Json::Value& reply);

}  // namespace ygz
