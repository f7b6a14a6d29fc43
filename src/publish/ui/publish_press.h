#pragma once

#include <functional>
#include <string>

#include "app/client_app.h"
#include "controls/ui/background_tasks.h"
#include "publish/publication.h"
#include "publish/publish_flow.h"

namespace ygz::ui {

// The moment of publishing as the program sees it now.
PublishContext PublishContextOf(ClientApp& app, const std::string& mainDbPath);

// What a publishing window does around one press of its publish button.
struct PublishPressHooks {
  std::function<void(const std::string& text)> show;                // a refusal, the draft notice, a failure
  std::function<void(bool busy, const wchar_t* status)> setBusy;    // while the request is out
  std::function<void()> accepted;                                   // the form made ready for the next listing
  std::function<void(const AutoResend& resend)> republishing;      // accepted and queued for re-publishing
};

// The publish button of every publishing window: the shared steps before
// sending, the exchange off the window's thread (through its tasks), the shared steps after it
// back on that thread. Returns the refusal that stopped the publication
// (already shown), or an empty text.
std::string PressPublish(BackgroundTasks& tasks, ClientApp& app, const std::string& mainDbPath,
                         const Publication& publication, PublishPressHooks hooks);

}  // namespace ygz::ui
