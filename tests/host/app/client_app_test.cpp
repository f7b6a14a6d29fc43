// The application object's link to the main window's reconnection timer.
#include "app/client_app.h"

#include <gtest/gtest.h>

#include <atomic>

#include "base/client_log.h"

namespace {

struct RecordingTimer final : ygz::ReconnectTimer {
  std::atomic<int> arms{0};
  void Arm(unsigned) override { ++arms; }
  void Kill() override {}
};

class ClientAppReconnectTest : public ::testing::Test {
 protected:
  ClientAppReconnectTest() {
    ygz::ClientConfig config;
    config.serviceUrl = "http://127.0.0.1:1";  // nothing listens: every exchange fails at once
    app_ = std::make_unique<ygz::ClientApp>(
        config, [this] { return ygz::CreateHttpTransport(app_->Config().http, log_); }, log_);
  }

  int FailOnce(ygz::RequestClient& client) {
    Json::Value reply;
    return client.SendRequest(ygz::LoginRequest("demo", "demo123"), reply);
  }

  ygz::ClientLog log_;
  std::unique_ptr<ygz::ClientApp> app_;
};

TEST_F(ClientAppReconnectTest, ATransportFailureArmsTheAttachedWindowsTimer) {
  RecordingTimer window;
  app_->SetReconnectTimer(&window);
  auto client = app_->NewRequestClient();
  EXPECT_EQ(FailOnce(*client), -1);
  EXPECT_EQ(window.arms, 1);
  app_->SetReconnectTimer(nullptr);
}

TEST_F(ClientAppReconnectTest, AClientThatOutlivesTheWindowNeverCallsIt) {
  // A worker's client made while the window existed fails after the window
  // detached on its way out (the window itself may be gone by then).
  RecordingTimer window;
  app_->SetReconnectTimer(&window);
  auto client = app_->NewRequestClient();
  app_->SetReconnectTimer(nullptr);
  EXPECT_EQ(FailOnce(*client), -1);
  EXPECT_EQ(window.arms, 0);
}

TEST(ClientApp, StartSetsEveryOnlineTime) {
  ygz::ManualClock clock(1'700'000'000'000);
  ygz::ClientLog log;
  ygz::ClientApp app({}, [] { return std::unique_ptr<ygz::HttpTransport>(); }, log, clock);
  app.MarkStarted();
  const auto online = app.Online().Get();
  EXPECT_TRUE(online.online);
  EXPECT_EQ(online.lastReplyTime, clock.NowMs());
  EXPECT_EQ(online.offlineSince, clock.NowMs());
}

}  // namespace
