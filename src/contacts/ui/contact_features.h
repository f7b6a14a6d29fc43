#pragma once

#include <memory>

#include "contacts/message_poller.h"
#include "controls/ui/background_tasks.h"

namespace ygz {
class ClientApp;
}

namespace ygz::ui {

class ListingBoard;

// What the contacts and messages part adds to the main window: the message
// poller, which tells the window about new messages (WM_USER+101), and the
// message window behind the two 消息 buttons; the address book is
// downloaded once at start in the background. Lives as long as the window;
// going stops the poller and waits for it. The download hands nothing back
// to a window, so it may outlive this: the end of the program waits for it.
class ContactFeatures {
 public:
  ContactFeatures(ListingBoard& board, ClientApp& app);
  ~ContactFeatures();
  ContactFeatures(const ContactFeatures&) = delete;
  ContactFeatures& operator=(const ContactFeatures&) = delete;
  MessagePoller& Poller() { return poller_; }

 private:
  MessagePoller poller_;
  BackgroundTasks download_;
};

std::unique_ptr<ContactFeatures> ConnectContactFeatures(ListingBoard& board, ClientApp& app);

}  // namespace ygz::ui
