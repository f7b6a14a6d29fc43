#pragma once

// A logged-in client for the publishing tests and the helpers they share.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <windows.h>

#include "board/feed_requests.h"
#include "board_test_support.h"
#include "controls/ui/background_tasks.h"
#include "store/local_store.h"
#include "store/listing_tables.h"

namespace ygz::test {

class PublishTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartLoggedIn(env_));
    env_->Control("DELETE", "requests");
  }
  void TearDown() override {
    ygz::ui::WaitForBackgroundWork();
    env_.reset();
  }

  // One number from the main database.
  std::int64_t Scalar(const std::string& sql) {
    ygz::HistoryTable table;
    if (!table.Open(env_->MainDb())) return -1;
    const auto value = table.QueryScalar(sql);
    return value && std::holds_alternative<std::int64_t>(*value) ? std::get<std::int64_t>(*value) : -1;
  }

  // Listings of the newest feed page of the whole country with this content.
  int FeedCount(const std::string& content) {
    UserSessionData session = env_->App().Session().Snapshot();
    session.CurrentCityCode.clear();
    Json::Value reply;
    if (env_->App().NewRequestClient()->SendRequest(FeedRefreshRequest(session, "0", -1), reply) != 0) return -1;
    int count = 0;
    for (const Json::Value& listing : reply["msg"]["result"]) count += listing["content"].asString() == content;
    return count;
  }

  static void Command(HWND dialog, int id, int code = BN_CLICKED) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
  }

  std::unique_ptr<BoardEnvironment> env_;
};

}  // namespace ygz::test
