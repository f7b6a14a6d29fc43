#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ygz {

// One chat or system message; texts UTF-8, time in seconds since 1970.
struct ChatMessage {
  std::int64_t id = 0;    // the service's id
  int type = 0;           // 0 chat, 1 system
  std::int64_t from = 0;
  std::int64_t to = 0;    // receiver; 0 a system message to everyone
  double time = 0;
  std::string text;
  bool isNew = true;
  std::string fromName;
  std::string toName;
};

// The messages of one user in the main database's chatMsg table. Every
// read and write is limited to that user's messages (sent by them or
// addressed to them, system messages to everyone included), so several
// users of one computer keep theirs apart; each has a system-message
// cursor of their own (a marker row, type -1, "to" = the user). Every value
// is bound: the texts come from other users.
class MessageStore {
 public:
  MessageStore(std::string mainDbPath, std::int64_t userId) : path_(std::move(mainDbPath)), user_(userId) {}

  // The highest system message id stored for the user; the marker row is
  // made on first use from the messages already stored. Nothing on failure.
  std::optional<std::int64_t> ReadCursor() const;
  // Stores fetched messages (one already stored for the user is skipped)
  // and moves the cursor to `cursor`, all in one transaction, so the cursor
  // never passes messages that were not stored.
  [[nodiscard]] bool StoreFetched(const std::vector<ChatMessage>& messages, std::int64_t cursor) const;
  // A message the user sent.
  [[nodiscard]] bool Insert(const ChatMessage& message) const;

  // In table order.
  std::vector<ChatMessage> AllMessages() const;
  std::vector<ChatMessage> SystemMessages() const;
  std::vector<ChatMessage> Conversation(std::int64_t partner) const;
  int UnreadSystemCount() const;

  [[nodiscard]] bool MarkSystemRead() const;
  [[nodiscard]] bool MarkConversationRead(std::int64_t partner) const;
  [[nodiscard]] bool DeleteMessage(std::int64_t id, int type) const;

  std::int64_t User() const { return user_; }

 private:
  std::vector<ChatMessage> Select(const std::string& condition, const std::vector<std::int64_t>& values) const;

  std::string path_;
  std::int64_t user_;
};

}  // namespace ygz
