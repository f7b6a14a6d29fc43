#pragma once

#include <cstdint>
#include <set>

#include "app/client_app.h"
#include "controls/ui/dialog_base.h"

namespace ygz::ui {

// "重发管理" (template 572): the re-publishing jobs of this session, each
// with its text, interval, sendings left and time to the next one, updated
// every second. "删除" stops the ticked jobs, "全部停止" every job; a job
// stopped while it is being sent is sent that once.
class RepublishManager : public DialogBase {
 public:
  explicit RepublishManager(ClientApp& app);
  ~RepublishManager() override;

  int RowCount() const;
  void TickRow(int row, bool on);
  // Reads the queue again (the timer does it every second).
  void Refresh();

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnInit();
  void OnListClick(POINT at);
  std::set<std::uint64_t> TickedSerials() const;
  void StopTicked();
  void StopAll();

  ClientApp& app_;
};

void RunRepublishManager(HWND owner, ClientApp& app);

}  // namespace ygz::ui
