#pragma once

#include <memory>
#include <string>

#include <windows.h>

#include "cities/ui/city_field.h"
#include "controls/ui/dialog_base.h"

namespace ygz {
class ClientApp;
}

namespace ygz::ui {


// "添加联系人" (template 1428): checks the typed contact, sends it to the
// service ("27") off the window's thread and stores it with the service's
// id when the service took it. Ends with 1 once the service took it; when it
// did not, the fields stay as typed, to be sent again or corrected.
// A contact the service took whose local row could not be written.
inline constexpr const wchar_t* kAddedNotStoredText =
    L"联系人已添加到服务器，但未能保存到本机通信录；下次启动时将从服务器重新读取。";

class ContactAddDialog final : public DialogBase {
 public:
  ContactAddDialog(ClientApp& app, std::string mainDbPath);
  ~ContactAddDialog() override;
  bool Sending() const { return sending_; }

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void Add();

  ClientApp& app_;
  std::string path_;
  bool sending_ = false;
  CityField city_;
};

}  // namespace ygz::ui
