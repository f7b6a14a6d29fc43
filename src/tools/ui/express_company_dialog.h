#pragma once

#include <memory>
#include <string>

#include "controls/ui/dialog_base.h"
#include "tools/ui/express_query_dialog.h"
#include "tools/ui/tool_context.h"

namespace ygz::ui {

// Express tracking, step one (template 570): the courier among 61 radio
// buttons. "下一步" fetches the verification picture where the courier needs
// one (off the window's thread) and opens the query window over this one;
// when that ends asking for another attempt, the next attempt starts with
// the courier chosen then.
class ExpressCompanyDialog final : public DialogBase {
 public:
  explicit ExpressCompanyDialog(ToolContext context);
  ~ExpressCompanyDialog() override;

  void SelectCourier(int index);
  int SelectedCourier() const;
  void Next();
  // The query window while one is open.
  ExpressQueryDialog* Query() const { return query_.get(); }
  int PendingRequests() { return Tasks().Pending(); }

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OpenQuery(std::string cookie, std::string prefix, std::string picture);
  void QueryEnded();

  ToolContext context_;
  std::unique_ptr<ExpressQueryDialog> query_;
  bool fetching_ = false;
};

}  // namespace ygz::ui
