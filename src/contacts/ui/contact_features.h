#pragma once

#include <memory>
#include <thread>

#include "contacts/message_poller.h"

namespace ygz {
class ClientApp;
}

namespace ygz::ui {

class ListingBoard;

// What the contacts and messages part adds to the main window: the message
// poller, which tells the window about new messages (WM_USER+101), and the
// message window behind the two 消息 buttons; the address book is
// downloaded once at start on a worker of its own. Lives as long as the
// window; going stops the poller and waits for both.
class ContactFeatures {
 public:
  ContactFeatures(ListingBoard& board, ClientApp& app);
  ~ContactFeatures();
  ContactFeatures(const ContactFeatures&) = delete;
  ContactFeatures& operator=(const ContactFeatures&) = delete;
  MessagePoller& Poller() { return poller_; }

 private:
  MessagePoller poller_;
  std::thread download_;
};

std::unique_ptr<ContactFeatures> ConnectContactFeatures(ListingBoard& board, ClientApp& app);

}  // namespace ygz::ui
