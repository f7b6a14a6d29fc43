#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <windows.h>

#include "contacts/message_store.h"
#include "controls/ui/dialog_base.h"

namespace ygz {
class ClientApp;
}

namespace ygz::ui {

// "消息" (template 107): the tab "对话" with the partners (the user's
// contacts that are service users, then everyone who wrote), the
// conversation with the chosen one and the compose box; the tab "系统" with
// the system messages. Reloads both when the poller reports new messages
// (WM_USER+101). Sending runs off the window's thread.
class MessageWindow final : public DialogBase {
 public:
  struct Partner {
    std::int64_t id = 0;
    std::string name;  // UTF-8
    bool outsider = false;  // not in the address book
    int unread = 0;
  };

  // tab: 0 chat, 1 system; partner (id 0: none) is selected on opening.
  MessageWindow(ClientApp& app, std::string mainDbPath, int tab, std::int64_t partnerId = 0,
                std::string partnerName = {});

  void ShowTab(int tab);
  void SelectPartner(std::int64_t id);
  void Reload();
  const std::vector<Partner>& Partners() const { return partners_; }
  std::int64_t SelectedPartner() const { return selected_; }
  int Tab() const { return tab_; }
  bool Sending() const { return sending_; }

 private:
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnInit();
  void Send();
  void ShowConversation();
  void ShowPartners();
  void ShowSystem();
  void DeleteSystem();
  void Close();
  MessageStore Store() const;

  ClientApp& app_;
  std::string path_;
  int tab_;
  std::int64_t preselectId_;
  std::string preselectName_;
  std::vector<Partner> partners_;
  std::int64_t selected_ = 0;
  std::vector<ChatMessage> system_;
  bool sending_ = false;
};

}  // namespace ygz::ui
