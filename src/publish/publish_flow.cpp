#include "publish/publish_flow.h"

#include "publish/publish_records.h"
#include "publish/publish_request.h"

namespace ygz {

PublishStart StartPublication(const PublishContext& context, const Publication& publication) {
  PublishStart start;
  start.refusal = CheckPublication(publication);
  if (!start.refusal.empty()) return start;
  const std::optional<std::string> endCity = DestinationCodesFor(context.mainDbPath, publication);
  if (!endCity) {
    start.refusal = kChooseAddressText;
    return start;
  }
  const auto userId = static_cast<std::int64_t>(context.session.userID);
  if (!context.online) {
    start.drafted = WriteDraft(context.mainDbPath, publication, userId,
                               OutageClass(context.nowMs, context.offlineSinceMs), context.nowMs);
    if (!start.drafted) start.refusal = "信息未能保存到草稿箱，请稍后再试。";
    return start;
  }
  DeleteDraft(context.mainDbPath, userId, publication.window, publication.kind);
  start.request = PublishRequest(publication, context.session, *endCity);
  return start;
}

PublishResult FinishPublication(const PublishContext& context, const Publication& publication, Json::Value request,
                                int sendResult, const Json::Value& reply, RepublishQueue& republish) {
  PublishResult result;
  result.outcome = JudgePublishReply(sendResult, reply);
  const auto userId = static_cast<std::int64_t>(context.session.userID);
  switch (result.outcome.verdict) {
    case PublishVerdict::Accepted: {
      WriteHistoryRecord(context.mainDbPath, publication, userId, result.outcome.msgID, context.nowMs);
      RememberChoices(context.mainDbPath, publication.contacts, publication.resend);
      if (publication.resend.Wanted() && result.outcome.msgID > 0) {
        request["copyOfID"] = std::to_string(result.outcome.msgID);
        republish.AddRepublishJob(request, static_cast<unsigned>(publication.resend.count),
                                  static_cast<unsigned>(publication.resend.intervalMinutes));
        result.republishing = true;
      }
      break;
    }
    case PublishVerdict::TransportFailed:
      result.drafted = WriteDraft(context.mainDbPath, publication, userId,
                                  OutageClass(context.nowMs, context.offlineSinceMs), context.nowMs);
      result.message = result.drafted ? kDraftedText : "网络不通，信息发布失败，请稍后再试。";
      break;
    case PublishVerdict::DailyLimit:
    case PublishVerdict::Refused:
      result.message = result.outcome.message;
      break;
  }
  return result;
}

}  // namespace ygz
