/*
 * Sends one draft at a time. sending_ is set before the exchange and cleared on the user-interface
 * thread when it completes, and both Tick and Send refuse while it is set. The worker only sends
 * the request and records the result. The completion writes the outcome through FinishDraftSend,
 * refreshes the draft box, then calls the caller's callback.
 */
#include "publish/ui/draft_scheduler.h"

#include "publish/publish_outcome.h"

namespace ygz::ui {
namespace {

struct Exchange {
  int result = -1;
  Json::Value reply;
  // True for a failed result when the request did leave the client.
  bool mayHaveArrived = false;
};

}  // namespace

DraftScheduler::DraftScheduler(ClientApp& app, std::string mainDbPath)
    : app_(app), mainDbPath_(std::move(mainDbPath)) {}

std::int64_t DraftScheduler::UserId() const { return static_cast<std::int64_t>(app_.Session().Snapshot().userID); }

void DraftScheduler::Tick() {
  if (sending_) return;
  // Adoption is tried again on each tick until AdoptOrphanDrafts returns true.
  if (!adopted_) adopted_ = AdoptOrphanDrafts(mainDbPath_, UserId());
  const std::optional<Draft> draft = NextScheduledDraft(mainDbPath_, UserId());
  if (!draft) return;
  Send(*draft, [this](DraftSent outcome, const std::string&) {
    // Only a publication chains the next draft; any other outcome waits for the next timer tick.
    if (outcome == DraftSent::Published) Tick();
  });
}

bool DraftScheduler::Send(const Draft& draft, Done done) {
  if (sending_) return false;
  sending_ = true;
  const Json::Value request = DraftRequest(mainDbPath_, app_.Session().Snapshot(), draft);
  tasks_.Tasks().Run<Exchange>("draft sending (4)",
      [&app = app_, request] {
        Exchange exchange;
        const auto client = app.NewRequestClient();
        exchange.result = client->SendRequest(request, exchange.reply);
        // A result of 0 is success; a non-zero result after the request left means the server may
        // still have it.
        exchange.mayHaveArrived = exchange.result != 0 && !client->NeverSent();
        return exchange;
      },
      [this, draft, done = std::move(done)](Exchange& exchange) {
        // Cleared before the callbacks, so the Tick that a Published outcome calls can start the
        // next sending.
        sending_ = false;
        const DraftSent outcome = FinishDraftSend(mainDbPath_, UserId(), draft, exchange.result, exchange.reply,
                                                  app_.Time().NowMs(), exchange.mayHaveArrived);
        if (changed_) changed_();
        std::string message;
        if (outcome == DraftSent::MaybePublished)
          message = "没有收到服务器的回应，信息可能已经发布。草稿已标为“可能已发布”，请先在信息列表中查看。";
        else if (outcome != DraftSent::Published)
          message = JudgePublishReply(exchange.result, exchange.reply).message;
        if (done) done(outcome, message);
      });
  return true;
}

}  // namespace ygz::ui
