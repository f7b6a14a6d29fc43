#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "controls/ui/dialog_base.h"
#include "search/search_history.h"
#include "search/ui/search_condition_dialog.h"

namespace ygz::ui {

// "设置条件": the saved search conditions in a list view with check boxes;
// add, delete (the checked rows) and modify (the selected row, else the
// first checked one). The last column is each condition's "提醒" tick (a
// click on it turns it on or off): a ticked condition is watched for new
// loads while the program runs. Changes SearchHistory directly; a list row
// changes only when its statement succeeded.
class SavedSearchDialog final : public DialogBase {
 public:
  // How the condition dialog is run for add and modify (tests replace it to
  // fill the dialog themselves).
  using ConditionEditor = std::function<INT_PTR(SearchConditionDialog& dialog, HWND owner)>;

  SavedSearchDialog(std::string mainDbPath, std::string homeName, std::string homeCode, ConditionEditor editor = {});
  ~SavedSearchDialog() override;

  void Add();
  void Delete();
  void Modify();
  // The row's "提醒" tick turned over.
  void ToggleAlert(int row);

  // The rows shown, in list order.
  const std::vector<SearchHistoryRow>& Rows() const { return rows_; }
  void SetChecked(int row, bool checked);

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnInit();
  void Reload();
  void OnListClick(const NMITEMACTIVATE& click);
  std::vector<int> CheckedRows() const;
  INT_PTR Edit(SearchConditionDialog& dialog);

  std::string mainDbPath_;
  std::string homeName_;
  std::string homeCode_;
  ConditionEditor editor_;
  std::vector<SearchHistoryRow> rows_;
};

}  // namespace ygz::ui
