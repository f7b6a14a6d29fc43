/*
 * Turns a send result and decoded reply into a PublishOutcome. A non-object reply counts as no
 * reply at all, and a failed exchange with an object reply counts as a refusal; otherwise the
 * reply's state decides.
 */
#include "publish/publish_outcome.h"

#include "net/operations.h"
#include "net/reply_reader.h"

namespace ygz {

PublishOutcome JudgePublishReply(int sendResult, const Json::Value& reply) {
  PublishOutcome outcome;
  // Covers the null reply of a failed exchange and any reply that is not a JSON object.
  if (!reply.isObject()) {
    outcome.verdict = PublishVerdict::TransportFailed;
    return outcome;
  }
  const ReplyReader reader(reply);
  const std::string refusal = reader.String(member::kMessage);
  // The service answered, but the exchange reported failure: its message is shown, or a generic
  // one when it gave none.
  if (sendResult != 0) {
    outcome.verdict = PublishVerdict::Refused;
    outcome.message = refusal.empty() ? "信息发布失败!" : refusal;
    return outcome;
  }
  // States 0 and 1 are both acceptance and 2 is the daily limit; any other state is a refusal.
  const int state = reader.Int("state");
  if (state == 2) {
    outcome.verdict = PublishVerdict::DailyLimit;
    outcome.message = kDailyLimitText;
  } else if (state == 0 || state == 1) {
    outcome.verdict = PublishVerdict::Accepted;
    outcome.msgID = reader.Int64("msgID");
  } else {
    outcome.verdict = PublishVerdict::Refused;
    outcome.message = refusal.empty() ? "信息发布失败!" : refusal;
  }
  return outcome;
}

}  // namespace ygz
