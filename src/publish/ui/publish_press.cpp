#include "publish/ui/publish_press.h"

#include <json/value.h>

namespace ygz::ui {
namespace {

struct Sent {
  int result = -1;
  Json::Value reply;
};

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
  if (!start.refusal.empty()) {
    hooks.show(start.refusal);
    return start.refusal;
  }
  if (start.drafted) {
    hooks.show(kDraftedText);
    return {};
  }
  hooks.setBusy(true, L"正在发布…");
  const Json::Value request = start.request;
  tasks.Run<Sent>("publishing (4)",
      [&app, request] {
        Sent sent;
        sent.result = app.NewRequestClient()->SendRequest(request, sent.reply);
        return sent;
      },
      [&app, mainDbPath, publication, request, hooks = std::move(hooks)](Sent& sent) {
        const PublishResult result = FinishPublication(PublishContextOf(app, mainDbPath), publication, request,
                                                       sent.result, sent.reply, app.Republish());
        if (!result.Succeeded()) {
          hooks.setBusy(false, L"");
          hooks.show(result.message);
          return;
        }
        hooks.accepted();
      });
  return {};
}

}  // namespace ygz::ui
