#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "app/client_app.h"
#include "controls/ui/dialog_base.h"
#include "publish/publish_history.h"
#include "publish/ui/publish_windows.h"

namespace ygz::ui {

// "历史记录" (template 280): the user's own published listings, newest
// first, with check boxes; the list asks for the rows it shows, so a long
// history opens as fast as a short one. "发布" publishes up to ten again in one request,
// "设为成交" and "信息删除" tell the service and then change the rows,
// "历史使用" ends the dialog with IDOK and the row in Pick(). Requests run
// off the window's thread; the buttons wait meanwhile.
class PublishHistoryDialog : public DialogBase {
 public:
  // Marks listings dealt in the main window's feed.
  using DealtMarker = std::function<void(const std::vector<std::int32_t>& listingIds)>;

  PublishHistoryDialog(ClientApp& app, std::string mainDbPath, const PublishWindows* windows = nullptr,
                       DealtMarker markDealt = {});
  ~PublishHistoryDialog() override;

  // "草稿箱" (hidden until set).
  void SetDraftBoxOpener(std::function<void(HWND owner)> open) { openDrafts_ = std::move(open); }

  const std::optional<HistoryPick>& Pick() const { return pick_; }
  bool Busy() const { return busy_; }
  int RowCount() const;
  // Ticks exactly the rows at these positions.
  void TickRows(const std::vector<int>& rows);
  std::vector<int> TickedRows() const;
  // "导出": every listed row as a CSV file.
  void Export();

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnInit();
  void OnCommand(int id);
  void OnListClick(POINT at);
  // Double-click: the record in the short view, whose commands act on it.
  void ShowRecord(int row);
  void OnDisplayInfo(LVITEMW& item) const;
  void Toggle(int row);
  void Fill();
  void ToggleAll();
  std::vector<std::int64_t> TickedIds() const;
  void Republish();
  void Operate(ListingOperation operation);
  void Take();
  void SetBusy(bool busy, const wchar_t* status);
  void ShowMessage(const std::string& text);
  std::int64_t UserId() const;

  ClientApp& app_;
  std::string mainDbPath_;
  const PublishWindows* windows_;
  DealtMarker markDealt_;
  std::function<void(HWND owner)> openDrafts_;
  // The rows shown (a virtual list: the control asks for the visible ones)
  // and their check marks.
  std::vector<HistoryLine> lines_;
  std::vector<char> ticked_;
  std::optional<HistoryPick> pick_;
  bool tickAllNext_ = true;
  bool busy_ = false;
};

// Runs the dialog modally; the row taken with "历史使用", if any.
std::optional<HistoryPick> ChooseHistoryRow(HWND owner, ClientApp& app, const std::string& mainDbPath,
                                            const PublishWindows& windows,
                                            const PublishHistoryDialog::DealtMarker& markDealt,
                                            const std::function<void(HWND owner)>& openDrafts = {});

}  // namespace ygz::ui
