#pragma once

#include <string>
#include <vector>

#include <windows.h>

#include "controls/ui/dialog_base.h"
#include "detail/favorites_store.h"

namespace ygz {
class ClientApp;
}

namespace ygz::ui {

// "收藏夹" (template 956): the logged-in user's kept listings with check
// boxes, newest listing first. A double click shows one in the short view;
// "删除" deletes the ticked ones, "导出" saves the list as a CSV file.
class FavoritesDialog final : public DialogBase {
 public:
  FavoritesDialog(ClientApp& app, std::string mainDbPath);
  ~FavoritesDialog() override;

  const std::vector<Favorite>& Rows() const { return rows_; }
  void Tick(int row, bool ticked);
  void DeleteTicked();
  void View(int row);
  // "导出": the listed favourites as a CSV file.
  void Export();

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnInit();
  void Load();
  FavoritesStore Store() const;

  ClientApp& app_;
  std::string path_;
  std::vector<Favorite> rows_;
};

}  // namespace ygz::ui
