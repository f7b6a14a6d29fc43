#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <json/value.h>

#include "base/periodic_worker.h"
#include "contacts/message_store.h"

namespace ygz {

class ClientApp;
class RequestClient;
struct UserSessionData;

// The chat message request ("23") to a partner; the record as it is stored
// once the service accepted it (id still 0).
Json::Value ChatSendRequest(const UserSessionData& session, std::int64_t partner, const std::string& text);
ChatMessage OutgoingChat(const UserSessionData& session, std::int64_t partner, const std::string& partnerName,
                         const std::string& text, double nowSeconds);
enum class ChatSent {
  Delivered,           // accepted and stored
  DeliveredNotStored,  // accepted; the local copy could not be written (never to be sent again)
  Failed,              // not sent or refused: the user may try again
};
// Sends it and, when the service accepted it, stores it with the service's id.
ChatSent SendChat(RequestClient& client, const UserSessionData& session, const std::string& mainDbPath,
                  ChatMessage& message);

// Asks the service every 3 s for new chat and system messages, stores them
// for the logged-in user and reports how many of each arrived. Messages that
// could not be stored are kept and stored with the next fetch; the system
// cursor moves only with them.
class MessagePoller {
 public:
  static constexpr std::int64_t kPeriodMs = 3000;
  // From the poller's thread: counts of new chat and system messages.
  using Notify = std::function<void(int chat, int system)>;

  MessagePoller(ClientApp& app, std::string mainDbPath, Notify notify, std::int64_t periodMs = kPeriodMs);
  ~MessagePoller();
  MessagePoller(const MessagePoller&) = delete;
  MessagePoller& operator=(const MessagePoller&) = delete;

  void Start() { worker_.Start(); }
  // Waits for a fetch in progress.
  void Stop() { worker_.Stop(); }

  // One fetch on the caller's thread (tests; the thread must not run).
  void Fetch();
  std::optional<std::int64_t> Cursor() const;

 private:
  ClientApp& app_;
  std::string path_;
  Notify notify_;
  std::unique_ptr<RequestClient> client_;
  mutable std::mutex lock_;
  std::int64_t cursorUser_ = 0;
  std::optional<std::int64_t> cursor_;
  std::vector<ChatMessage> pending_;
  PeriodicWorker worker_;
};

}  // namespace ygz
