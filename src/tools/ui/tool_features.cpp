#include "tools/ui/tool_features.h"

#include <memory>

#include "board/ui/board_messages.h"
#include "board/ui/listing_board.h"
#include "tools/ui/express_company_dialog.h"
#include "tools/ui/id_card_check_dialog.h"
#include "tools/ui/web_page_dialogs.h"

namespace ygz::ui {

namespace {

constexpr int kMapCommand = 33072;
constexpr int kIdCardCommand = 33073;
constexpr int kContractCommand = 33074;
constexpr int kExpressCommand = 33075;
constexpr int kNewsCommand = 33080;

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
  features.Connect(kIdCardCommand, [context](HWND owner) { IdCardCheckDialog(context).DoModal(owner); });
  features.Connect(kExpressCommand, [context](HWND owner) { ExpressCompanyDialog(context).DoModal(owner); });
  features.Connect(kContractCommand, [context](HWND owner) { ContractTemplateDialog(context).DoModal(owner); });
  features.Connect(kMapCommand, [context](HWND owner) { WebMapDialog(context).DoModal(owner); });

  const auto stopTimer = [&board] { KillTimer(board.Handle(), kTimerNews); };
  features.Connect(kNewsCommand, [context, stopTimer](HWND owner) { NewsPopup(context, stopTimer).DoModal(owner); });
  // The timed one is modeless and lives until it is closed or the next one.
  auto timed = std::make_shared<std::unique_ptr<NewsPopup>>();
  features.ConnectTimedNews([context, stopTimer, timed](HWND owner) {
    if (*timed && !(*timed)->Ended()) return;
    *timed = std::make_unique<NewsPopup>(context, stopTimer);
    if (HWND window = (*timed)->Create(owner)) ShowWindow(window, SW_SHOW);
  });
}

}  // namespace ygz::ui
