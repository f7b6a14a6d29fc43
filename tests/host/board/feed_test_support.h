/*
 * All the sink's state sits behind one mutex. Each callback changes it through Note, and each
 * accessor copies a field out through Locked, so worker threads can report while the test thread
 * reads. ServiceConfig sets short connect, send and receive timeouts. LoggedInApp builds a
 * ClientApp whose transports are curl ones made from that configuration. WaitUntil polls a
 * condition until a deadline.
 */
#pragma once

// A recording FeedSink that keeps the feed list as the window would (ids in
// display order), and a client application pointed at a ygz-service on
// 127.0.0.1 with a cache file of its own.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/client_app.h"
#include "base/client_log.h"
#include "board/feed_sink.h"
#include "platform/curl_http_transport.h"

namespace ygz::test {

class RecordingSink : public FeedSink {
 public:
  // Top insertions go to the front of the deque and others to the back, so Rows reads top to
  // bottom; the id is narrowed through ListingIdToInt32.
  void InsertListing(const ListingRecord& listing, bool atTop) override {
    std::lock_guard guard(lock_);
    const std::int32_t id = ListingIdToInt32(listing.ID);
    if (atTop) {
      rows_.push_front(id);
    } else {
      rows_.push_back(id);
    }
    ++inserts_;
  }
  void RedrawFeed() override { Note([this] { ++redraws_; }); }
  // Clearing empties the rows but keeps the running insert count.
  void ClearFeedList() override { Note([this] { rows_.clear(), ++clears_; }); }
  void ResetFeedScroll() override { Note([this] { ++scrollResets_; }); }
  void SetFeedCountText(const std::string& text) override { Note([&] { label_ = text; }); }
  void PostFeedRange(int range) override { Note([&] { range_ = range; }); }
  void PostNewListings(int count) override { Note([&] { newListings_.push_back(count); }); }
  int FeedRowCount() override {
    std::lock_guard guard(lock_);
    return static_cast<int>(rows_.size());
  }
  // Atomic, so it is read here without the lock and may be flipped from any thread.
  bool MayInsertRows() override { return mayInsert; }
  void MarkDealt(const std::vector<std::int32_t>& ids) override {
    Note([&] { dealt_.insert(dealt_.end(), ids.begin(), ids.end()); });
  }
  void StorePushMessages(const Json::Value& pushMsg) override { Note([&] { pushed_ += pushMsg.size(); }); }

  std::atomic<bool> mayInsert{true};

  std::vector<std::int32_t> Rows() const {
    std::lock_guard guard(lock_);
    return {rows_.begin(), rows_.end()};
  }
  std::string Label() const { return Locked(label_); }
  int Range() const { return Locked(range_); }
  int Inserts() const { return Locked(inserts_); }
  int Clears() const { return Locked(clears_); }
  int Redraws() const { return Locked(redraws_); }
  int ScrollResets() const { return Locked(scrollResets_); }
  std::vector<int> NewListings() const { return Locked(newListings_); }
  std::vector<std::int32_t> Dealt() const { return Locked(dealt_); }
  unsigned Pushed() const { return Locked(pushed_); }

 private:
  // Runs one change under the lock; callbacks capture their arguments by reference, which holds
  // because the lambda runs before the callback returns.
  template <typename F>
  void Note(F change) {
    std::lock_guard guard(lock_);
    change();
  }
  // Returns a copy taken under the lock, so the caller never sees a half-written value.
  template <typename T>
  T Locked(const T& value) const {
    std::lock_guard guard(lock_);
    return value;
  }

  mutable std::mutex lock_;
  std::deque<std::int32_t> rows_;
  std::string label_;
  int range_ = -1;
  int inserts_ = 0;
  int clears_ = 0;
  int redraws_ = 0;
  int scrollResets_ = 0;
  std::vector<int> newListings_;
  std::vector<std::int32_t> dealt_;
  unsigned pushed_ = 0;
};

// Connect and send get 2 s and receive 5 s, so a call to a stopped service fails quickly.
inline ClientConfig ServiceConfig(const std::string& baseUrl) {
  ClientConfig config;
  config.serviceUrl = baseUrl;
  config.http.connectTimeoutMs = 2000;
  config.http.sendTimeoutMs = 2000;
  config.http.receiveTimeoutMs = 5000;
  return config;
}

// A client application logged in as demo through its own re-login.
inline std::unique_ptr<ClientApp> LoggedInApp(const std::string& baseUrl, ClientLog& log) {
  // The transport factory captures the log by reference, so the log must outlive the app; each
  // call builds a new transport from a fresh ServiceConfig.
  auto app = std::make_unique<ClientApp>(ServiceConfig(baseUrl), [&log, baseUrl] {
    return std::make_unique<CurlHttpTransport>(ServiceConfig(baseUrl).http, log);
  }, log);
  UserSessionData session;
  session.userName = "demo";
  session.userPwd = "demo123";
  app->Session().Replace(session);
  // A nonzero Relogin result means the login failed, and the caller gets null.
  if (app->Relogin() != 0) return nullptr;
  // A re-login keeps the board's city: start from the home city as the
  // login dialog does.
  const UserSessionData renewed = app->Session().Snapshot();
  app->Session().SetCurrentCity(renewed.cityName, renewed.cityID);
  return app;
}

// Polls every 5 ms; returns true as soon as the condition holds, including at the first check, and
// false once the deadline passes without it.
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 15000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace ygz::test
