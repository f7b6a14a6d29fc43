/*
 * Runs one press of the publish button in two halves around the network exchange. StartPublication
 * checks the listing and resolves its destination codes; offline, it writes a draft, and online,
 * it builds the request. The caller sends that request and hands the send result and reply to
 * FinishPublication. FinishPublication judges the reply: on acceptance it writes history,
 * remembers the form's choices and may queue re-publishing, and on a transport failure it drafts
 * the listing. Both halves draft through DraftOf, so an unrouted listing's draft carries the
 * session's city code as its start.
 */
#include "publish/publish_flow.h"

#include "publish/publish_records.h"
#include "publish/publish_request.h"

namespace ygz {
namespace {

// The draft of a publication: window 2 has no start field and keeps the
// home city's code, which its draft is sent with.
Publication DraftOf(const PublishContext& context, const Publication& publication) {
  // The copy keeps the caller's publication untouched; only the draft's start name changes.
  Publication draft = publication;
  // An unrouted listing has no start name of its own, so the draft's fromplace takes the session's
  // city code instead of an empty text.
  if (!draft.routed) draft.startName = context.session.cityID;
  return draft;
}

}  // namespace

PublishStart StartPublication(const PublishContext& context, const Publication& publication) {
  PublishStart start;
  start.refusal = CheckPublication(publication);
  if (!start.refusal.empty()) return start;
  // nullopt means a destination name or code could not be turned into region codes. An unrouted or
  // whole-country listing gets an empty string, which still goes ahead.
  const std::optional<std::string> endCity = DestinationCodesFor(context.mainDbPath, publication);
  if (!endCity) {
    start.refusal = kChooseAddressText;
    return start;
  }
  const auto userId = static_cast<std::int64_t>(context.session.userID);
  // Offline, nothing is sent: the listing goes straight to the draft box, classed by how long the
  // client has been offline.
  if (!context.online) {
    const std::string outage = OutageClass(context.nowMs, context.offlineSinceMs);
    start.drafted = WriteDraft(context.mainDbPath, DraftOf(context, publication), userId, outage, context.nowMs);
    if (!start.drafted) start.refusal = "信息未能保存到草稿箱，请稍后再试。";
    // The message is set even when the draft failed; the refusal set just above makes ReadyToSend
    // false either way.
    start.message = DraftedText(outage);
    return start;
  }
  start.request = PublishRequest(publication, context.session, *endCity);
  return start;
}

PublishResult FinishPublication(const PublishContext& context, const Publication& publication, Json::Value request,
                                int sendResult, const Json::Value& reply, RepublishQueue& republish,
                                bool mayHaveArrived) {
  PublishResult result;
  result.outcome = JudgePublishReply(sendResult, reply);
  const auto userId = static_cast<std::int64_t>(context.session.userID);
  switch (result.outcome.verdict) {
    case PublishVerdict::Accepted: {
      if (!WriteHistoryRecord(context.mainDbPath, publication, userId, result.outcome.msgID, context.nowMs))
        result.message = kUnrecordedText;
      RememberChoices(context.mainDbPath, publication.contacts, publication.resend);
      // Wanted() guarantees a positive count and interval for the casts below. A positive msgID is
      // needed because each queued copy points at the listing the service just created.
      if (publication.resend.Wanted() && result.outcome.msgID > 0) {
        // The id as the reply gave it: a number.
        request["copyOfID"] = static_cast<Json::Int64>(result.outcome.msgID);
        republish.AddRepublishJob(request, static_cast<unsigned>(publication.resend.count),
                                  static_cast<unsigned>(publication.resend.intervalMinutes));
        result.republishing = true;
      }
      break;
    }
    case PublishVerdict::TransportFailed: {
      // A request that may have arrived gets class "4", so its draft waits for the user instead of
      // being classed by the outage length.
      const std::string outage =
          mayHaveArrived ? kMaybePublishedClass : OutageClass(context.nowMs, context.offlineSinceMs);
      result.drafted =
          WriteDraft(context.mainDbPath, DraftOf(context, publication), userId, outage, context.nowMs);
      if (!result.drafted)
        result.message = "网络不通，信息发布失败，请稍后再试。";
      else
        result.message = mayHaveArrived ? kMaybePublishedText : DraftedText(outage);
      break;
    }
    // A refused or limited listing is neither drafted nor recorded; the user only sees the message
    // judged from the reply.
    case PublishVerdict::DailyLimit:
    case PublishVerdict::Refused:
      result.message = result.outcome.message;
      break;
  }
  return result;
}

}  // namespace ygz
