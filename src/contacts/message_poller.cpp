/*
 * Sends chat messages and fetches new chat and system messages for the logged-in user into the
 * local message store. MessagePoller has its worker run Fetch. Fetch reads the stored cursor once
 * per user, sends it with the fetch request, and stores the fetched messages together with a new
 * cursor, which is the highest system-message id seen. Chat messages that could not be stored are
 * kept in pending_ and stored again with the next fetch. lock_ guards the cursor, its user and
 * pending_; Cursor also reads the cursor under this lock.
 */
#include "contacts/message_poller.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/client_app.h"
#include "app/client_version.h"
#include "net/operations.h"
#include "net/reply_reader.h"

namespace ygz {

namespace {

// Far over what anyone writes in one message, and what a list line can show.
constexpr std::size_t kMaxMessageText = 8000;
constexpr std::size_t kMaxNameText = 256;

// Unlike the address-book requests, this one also carries the numeric user id.
Json::Value BaseRequest(const UserSessionData& session, std::string_view reqType) {
  Json::Value request(Json::objectValue);
  request[member::kClientType] = "0";
  request[member::kClientVer] = kClientVersion;
  request[member::kReqType] = std::string(reqType);
  request["userID"] = session.userID;
  request[member::kUserName] = session.userName;
  request[member::kUserPwd] = session.userPwd;
  return request;
}

std::vector<ChatMessage> Records(const ReplyReader& items, int type, const UserSessionData& session) {
  std::vector<ChatMessage> records;
  for (unsigned i = 0; i < items.Size(); ++i) {
    const ReplyReader item = items[i];
    // Without a usable id a message would be stored under 0 (and a system
    // message would move the cursor there); without a readable text it
    // would be stored as one nobody wrote, and a chat message without its
    // sender as one from a partner nobody can answer: each is left out.
    const std::optional<std::int64_t> id = item.CheckedInt64("infoId");
    std::optional<std::string> text = item.CheckedString("infoValue", kMaxMessageText);
    const std::optional<std::int64_t> from = item.CheckedInt64("fromUserId");
    // System messages (type 1) need no sender, but chat messages (type 0) need a positive one.
    if (!id || *id <= 0 || !text || (type == 0 && (!from || *from <= 0))) continue;
    ChatMessage message;
    message.id = *id;
    message.type = type;
    message.from = from.value_or(0);
    message.fromName = item.CheckedString("fromUserName", kMaxNameText).value_or("");
    message.text = std::move(*text);
    // addTime is in milliseconds: 1500 becomes 1.5 seconds.
    message.time = static_cast<double>(item.Int64("addTime")) / 1000.0;
    // Every fetched message is addressed to the session's user and marked as new.
    message.to = static_cast<std::int64_t>(session.userID);
    message.toName = session.userName;
    message.isNew = true;
    records.push_back(std::move(message));
  }
  return records;
}

}  // namespace

Json::Value ChatSendRequest(const UserSessionData& session, std::int64_t partner, const std::string& text) {
  Json::Value request = BaseRequest(session, reqtype::kSendChat);
  request["toUserId"] = static_cast<Json::Int64>(partner);
  request["infoValue"] = text;
  return request;
}

ChatMessage OutgoingChat(const UserSessionData& session, std::int64_t partner, const std::string& partnerName,
                         const std::string& text, double nowSeconds) {
  ChatMessage message;
  message.type = 0;
  message.from = static_cast<std::int64_t>(session.userID);
  // The sender's display name falls back to the user name when no true name is known.
  message.fromName = session.trueName.empty() ? session.userName : session.trueName;
  message.to = partner;
  message.toName = partnerName;
  message.text = text;
  message.time = nowSeconds;
  // An outgoing message is the user's own, so it is not marked as new.
  message.isNew = false;
  return message;
}

ChatSent SendChat(RequestClient& client, const UserSessionData& session, const std::string& mainDbPath,
                  ChatMessage& message) {
  Json::Value reply;
  if (client.SendRequest(ChatSendRequest(session, message.to, message.text), reply) != 0) return ChatSent::Failed;
  const ReplyReader read(reply);
  if (read.Int("state") != 1) return ChatSent::Failed;
  // Accepted: whatever the id, never reported as failed (it would go twice).
  const std::optional<std::int64_t> id = read.CheckedInt64("id");
  // State 1 means the service took the message. Without a positive id the message cannot be
  // stored, but it still counts as delivered.
  if (!id || *id <= 0) return ChatSent::DeliveredNotStored;
  message.id = *id;
  // The message takes the service's id and is stored under the sender's user.
  return MessageStore(mainDbPath, message.from).Insert(message) ? ChatSent::Delivered : ChatSent::DeliveredNotStored;
}

MessagePoller::MessagePoller(ClientApp& app, std::string mainDbPath, Notify notify, std::int64_t periodMs)
    : app_(app),
      path_(std::move(mainDbPath)),
      notify_(std::move(notify)),
      worker_("messages (24)", &app.Log(), app.Time(), periodMs, [this] { Fetch(); }) {}

// The worker is stopped first so that no further Fetch runs while the members are being destroyed.
MessagePoller::~MessagePoller() { worker_.Stop(); }

std::optional<std::int64_t> MessagePoller::Cursor() const {
  std::lock_guard<std::mutex> hold(lock_);
  return cursor_;
}

void MessagePoller::Fetch() {
  const UserSessionData session = app_.Session().Snapshot();
  const auto user = static_cast<std::int64_t>(session.userID);
  if (user == 0) return;
  const MessageStore store(path_, user);
  std::int64_t cursor = 0;
  {
    std::lock_guard<std::mutex> hold(lock_);
    // The cursor is read from the store on the first fetch and again whenever the user changes.
    // Any pending messages of the former user are dropped at that point.
    if (!cursor_ || cursorUser_ != user) {
      cursor_ = store.ReadCursor();
      cursorUser_ = user;
      pending_.clear();
    }
    // Without a stored cursor, nothing is fetched.
    if (!cursor_) return;
    cursor = *cursor_;
  }
  // The request client is created on first use and reused by later fetches.
  if (!client_) client_ = app_.NewRequestClient();
  Json::Value request = BaseRequest(session, reqtype::kFetchMessages);
  request["sysInfoIds"] = static_cast<Json::Int64>(cursor);
  Json::Value reply;
  if (client_->SendRequest(request, reply) != 0) return;
  const ReplyReader read(reply);
  if (read.Int("state") != 1) return;

  std::vector<ChatMessage> chat = Records(read["chatInfo"], 0, session);
  std::vector<ChatMessage> system = Records(read["sysInfo"], 1, session);
  std::lock_guard<std::mutex> hold(lock_);
  // Pending chat messages from a failed store go first, ahead of the newly fetched ones.
  std::vector<ChatMessage> toStore = pending_;
  toStore.insert(toStore.end(), chat.begin(), chat.end());
  toStore.insert(toStore.end(), system.begin(), system.end());
  if (toStore.empty()) return;
  std::int64_t newCursor = cursor;
  int chatCount = 0;
  int systemCount = 0;
  for (const ChatMessage& message : toStore) {
    if (message.type == 1) {
      // Only system ids move the cursor: with cursor 10 and system ids 12 and 15, it becomes 15. A
      // fetch with only chat messages leaves it at 10.
      newCursor = std::max(newCursor, message.id);
      ++systemCount;
    } else {
      ++chatCount;
    }
  }
  if (!store.StoreFetched(toStore, newCursor)) {
    // The service hands each chat message out once: keep those for the next
    // try (system messages come again, the cursor stayed).
    pending_.clear();
    std::copy_if(toStore.begin(), toStore.end(), std::back_inserter(pending_),
                 [](const ChatMessage& message) { return message.type == 0; });
    return;
  }
  pending_.clear();
  // The cursor and the messages were stored together, so the in-memory cursor is updated only now.
  // notify receives counts that include any pending messages.
  cursor_ = newCursor;
  if (notify_) notify_(chatCount, systemCount);
}

}  // namespace ygz
