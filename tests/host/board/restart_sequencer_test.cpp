// One restart or exit at a time: what a click in the middle of a restart
// (the window pumps messages while it waits) turns into.
#include "board/restart_sequencer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ygz::RestartSequencer;

class RestartSequencerTest : public ::testing::Test {
 protected:
  // A restart that, while it "waits", lets the given clicks happen.
  void Restart(const std::string& kind, std::string name, std::vector<std::function<void()>> during = {}) {
    sequencer_.Restart(kind, [this, name, during] {
      ran_.push_back(name + " begins");
      for (const auto& click : during) click();
      ran_.push_back(name + " ends");
    });
  }
  RestartSequencer::Action Exit() {
    return [this] { ran_.push_back("exit"); };
  }

  RestartSequencer sequencer_;
  std::vector<std::string> ran_;
};

TEST_F(RestartSequencerTest, RunsAtOnceWhenIdle) {
  Restart("feed", "filter");
  Restart("city", "city");
  EXPECT_EQ(ran_, (std::vector<std::string>{"filter begins", "filter ends", "city begins", "city ends"}));
  EXPECT_FALSE(sequencer_.Running());
}

TEST_F(RestartSequencerTest, RestartsAskedForDuringOneRunAfterItInOrderTheLatestOfAKind) {
  Restart("feed", "filter", {[&] { Restart("city", "city A"); }, [&] { Restart("rebuild", "mask"); },
                             [&] { Restart("city", "city B"); }, [&] { Restart("feed", "hide dealt"); }});
  EXPECT_EQ(ran_, (std::vector<std::string>{"filter begins", "filter ends", "city B begins", "city B ends",
                                            "mask begins", "mask ends", "hide dealt begins", "hide dealt ends"}));
  EXPECT_FALSE(sequencer_.Running());
}

TEST_F(RestartSequencerTest, ExitWinsOverHeldRestartsAndLaterOnes) {
  // Exit during a restart, with a restart asked for before and after it.
  Restart("feed", "filter", {[&] { Restart("city", "city"); }, [&] { sequencer_.Exit(Exit()); },
                             [&] { Restart("feed", "hide dealt"); }});
  EXPECT_EQ(ran_, (std::vector<std::string>{"filter begins", "filter ends", "exit"}));
  EXPECT_TRUE(sequencer_.Exiting());
  Restart("feed", "after exit");
  sequencer_.Exit(Exit());
  EXPECT_EQ(ran_.size(), 3u) << "nothing runs after the exit";
}

TEST_F(RestartSequencerTest, ExitDuringAHeldRestartStillRunsOnce) {
  // The held restart itself asks for the exit while it waits.
  Restart("feed", "filter", {[&] { Restart("city", "city", {[&] { sequencer_.Exit(Exit()); }}); }});
  EXPECT_EQ(ran_, (std::vector<std::string>{"filter begins", "filter ends", "city begins", "city ends", "exit"}));
}

}  // namespace
