#include <gtest/gtest.h>

#include "app/client_app.h"
#include "base/client_log.h"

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
