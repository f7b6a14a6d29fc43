#include "publish/ui/publish_press.h"

#include <json/value.h>

namespace ygz::ui {
namespace {

// What the window shows when the publishing work itself broke off: the
// listing may or may not have gone, and the user is told to look.
PublishResult UnfinishedPublication() {
  PublishResult result;
  result.message = "发布过程中出现错误，信息可能没有发布，请在信息列表中查看。";
  return result;
}

}  // namespace

PublishContext PublishContextOf(ClientApp& app, const std::string& mainDbPath) {
  PublishContext context;
  context.mainDbPath = mainDbPath;
  context.session = app.Session().Snapshot();
  context.online = app.Online().Online();
  context.nowMs = app.Time().NowMs();
  context.offlineSinceMs = app.Online().OfflineSince();
  return context;
}

std::string PressPublish(BackgroundTasks& tasks, ClientApp& app, const std::string& mainDbPath,
                         const Publication& publication, PublishPressHooks hooks) {
  const PublishStart start = StartPublication(PublishContextOf(app, mainDbPath), publication);
  // What the last press left on the status line is not this one's outcome.
  if (!start.refusal.empty()) {
    hooks.setBusy(false, L"");
    hooks.show(start.refusal);
    return start.refusal;
  }
  if (start.drafted) {
    hooks.setBusy(false, L"");
    hooks.show(start.message);
    return {};
  }
  hooks.setBusy(true, L"正在发布…");
  const Json::Value request = start.request;
  // The records are kept on the worker, right after the exchange: a window
  // closed while the listing is on its way loses only what it would show.
  tasks.Run<PublishResult>("publishing (4)",
      [&app, mainDbPath, publication, request] {
        Json::Value reply;
        const auto client = app.NewRequestClient();
        const int sent = client->SendRequest(request, reply);
        return FinishPublication(PublishContextOf(app, mainDbPath), publication, request, sent, reply,
                                 app.Republish(), !client->NeverSent());
      },
      [hooks = std::move(hooks), resend = publication.resend](PublishResult& result) {
        if (!result.Succeeded()) {
          hooks.setBusy(false, L"");
          hooks.show(result.message);
          return;
        }
        hooks.accepted();
        if (!result.message.empty()) hooks.show(result.message);
        if (result.republishing && hooks.republishing) hooks.republishing(resend);
      },
      UnfinishedPublication());
  return {};
}

}  // namespace ygz::ui
