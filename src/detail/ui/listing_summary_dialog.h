#pragma once

#include <functional>
#include <string>

#include <windows.h>

#include "controls/ui/dialog_base.h"

namespace ygz::ui {

// "信息详情" (template 1425): the short view of a stored listing (content,
// contact, phone). The publishing history gives it its set-deal and publish
// commands; without them (the favourites) it only shows.
class ListingSummaryDialog final : public DialogBase {
 public:
  struct Commands {
    std::function<void()> setDeal;  // "设为成交"
    std::function<void()> publish;  // "发布"
  };
  // viewOnly hides both buttons.
  ListingSummaryDialog(std::string content, std::string contact, std::string phone, bool viewOnly,
                       Commands commands = {});
  ~ListingSummaryDialog() override;

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

  std::string content_;
  std::string contact_;
  std::string phone_;
  bool viewOnly_;
  Commands commands_;
  // One opening sets a listing dealt at most once.
  bool dealSet_ = false;
};

}  // namespace ygz::ui
