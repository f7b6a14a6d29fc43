#include "publish/ui/draft_scheduler.h"

#include "publish/publish_outcome.h"

namespace ygz::ui {
namespace {

struct Exchange {
  int result = -1;
  Json::Value reply;
};

}  // namespace

DraftScheduler::DraftScheduler(ClientApp& app, std::string mainDbPath)
    : app_(app), mainDbPath_(std::move(mainDbPath)) {}

std::int64_t DraftScheduler::UserId() const { return static_cast<std::int64_t>(app_.Session().Snapshot().userID); }

void DraftScheduler::Tick() {
  if (sending_) return;
  DropStaleDrafts(mainDbPath_, UserId());
  const std::optional<Draft> draft = NextScheduledDraft(mainDbPath_, UserId());
  if (!draft) return;
  Send(*draft, [this](DraftSent outcome, const std::string&) {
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
        exchange.result = app.NewRequestClient()->SendRequest(request, exchange.reply);
        return exchange;
      },
      [this, draft, done = std::move(done)](Exchange& exchange) {
        sending_ = false;
        const DraftSent outcome =
            FinishDraftSend(mainDbPath_, UserId(), draft, exchange.result, exchange.reply, app_.Time().NowMs());
        if (changed_) changed_();
        std::string message;
        if (outcome != DraftSent::Published) message = JudgePublishReply(exchange.result, exchange.reply).message;
        if (done) done(outcome, message);
      });
  return true;
}

}  // namespace ygz::ui
