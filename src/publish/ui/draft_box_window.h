#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/client_app.h"
#include "controls/ui/dialog_base.h"
#include "publish/draft_box.h"
#include "publish/ui/draft_scheduler.h"

namespace ygz::ui {

// "草稿箱": the user's drafts in the order written, the text of the chosen
// one to change, send (through the scheduler, off this thread) or delete.
class DraftBoxWindow : public DialogBase {
 public:
  DraftBoxWindow(ClientApp& app, std::string mainDbPath, DraftScheduler& scheduler);
  ~DraftBoxWindow() override;

  int RowCount() const;
  void Choose(int row);
  bool Sending() const { return scheduler_.Sending(); }

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnInit();
  void Fill();
  void ShowChosen();
  const Draft* Chosen() const;
  void Save();
  void SendChosen();
  void DeleteChosen();
  void SetStatus(const wchar_t* text);
  std::int64_t UserId() const;

  ClientApp& app_;
  std::string mainDbPath_;
  DraftScheduler& scheduler_;
  std::vector<Draft> drafts_;
  // Expires with the window: a sending it started may end after it.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// Runs the draft box modally.
void RunDraftBox(HWND owner, ClientApp& app, const std::string& mainDbPath, DraftScheduler& scheduler);

}  // namespace ygz::ui
