#include "tools/ui/tool_features.h"

#include <memory>

#include "board_command_ids.h"
#include "board/ui/board_timers.h"
#include "board/ui/listing_board.h"
#include "tools/ui/express_company_dialog.h"
#include "tools/ui/id_card_check_dialog.h"
#include "tools/ui/web_page_dialogs.h"

namespace ygz::ui {

namespace {

// How often the timed news asks again while the user is in a dialog.
constexpr UINT kNewsRetryMs = 1000;

}  // namespace

void ConnectToolFeatures(ListingBoard& board, ClientApp& app) { ConnectToolFeatures(board, app, ShellOpen); }

void ConnectToolFeatures(ListingBoard& board, ClientApp& app, ShellOpener shellOpen) {
  const ToolContext context{app,
                            [&board](bool topmost) {
                              board.Notice().Show();
                              if (topmost)
                                SetWindowPos(board.Notice().Handle(), HWND_TOPMOST, 0, 0, 0, 0,
                                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                            },
                            std::move(shellOpen)};
  auto& features = board.Features();
  features.Connect(ID_TOOL_ID_CHECK, [context](HWND owner) { IdCardCheckDialog(context).DoModal(owner); });
  features.Connect(ID_TOOL_EXPRESS, [context](HWND owner) { ExpressCompanyDialog(context).DoModal(owner); });
  features.Connect(ID_TOOL_CONTRACT, [context](HWND owner) { ContractTemplateDialog(context).DoModal(owner); });
  features.Connect(ID_TOOL_MAP, [context](HWND owner) { WebMapDialog(context).DoModal(owner); });

  const auto stopTimer = [&board] { KillTimer(board.Handle(), kTimerNews); };
  features.Connect(ID_TOOL_NEWS, [context, stopTimer](HWND owner) { NewsPopup(context, stopTimer).DoModal(owner); });
  // The timed one is modeless and lives until it is closed or the next one.
  auto timed = std::make_shared<std::unique_ptr<NewsPopup>>();
  features.ConnectTimedNews([context, stopTimer, timed](HWND owner) {
    if (*timed && !(*timed)->Ended()) return;
    // Never over a dialog the user is in: asked again until none is open.
    if (DialogBase::OpenModals() > 0 || !IsWindowEnabled(owner)) {
      SetTimer(owner, kTimerNews, kNewsRetryMs, nullptr);
      return;
    }
    *timed = std::make_unique<NewsPopup>(context, stopTimer);
    if (HWND window = (*timed)->Create(owner)) ShowWindow(window, SW_SHOW);
  });
}

}  // namespace ygz::ui
