// Publishing through the structured window while the stand-in fails at
// random: the connection cut before or after the listing was stored, the
// answer late before or after it was stored, or no fault. After each press
// (and the draft scheduler's turn) the listing is at the service at most
// once, and when it is not there it waits in the draft box; a draft next to
// a listing the service holds is marked "可能已发布"; a listing recorded as
// published is at the service. YGZ_SOAK_PUBLICATIONS sets the number of
// presses (a few in the ordinary run; scripts/soak.sh runs many), and
// YGZ_SOAK_SEED the faults' order.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "board/feed_requests.h"
#include "controls/ui/gdiplus_include.h"
#include "controls/ui/png_image.h"
#include "publish.h"
#include "publish/draft_box.h"
#include "publish/publish_records.h"
#include "publish/structured_composer.h"
#include "publish/ui/draft_scheduler.h"
#include "publish/ui/structured_publish_window.h"
#include "publish_test_support.h"

namespace {

using ygz::test::DialogAnswerer;
using ygz::test::PumpUntil;

struct Fault {
  const char* name;
  const char* plan;      // for the control API; null: none
  bool settlesLate;      // the service stores the listing after the client stopped waiting
};

constexpr Fault kFaults[] = {
    {"none", nullptr, false},
    {"cut before storing", R"({"kind":"drop","count":1})", false},
    {"cut after storing", R"({"kind":"handled-drop","count":1})", false},
    {"late after storing", R"({"kind":"handled-late","count":1,"delayMs":6500})", false},
    {"late before storing", R"({"kind":"delay","count":1,"delayMs":6500})", true},
};

unsigned EnvNumber(const char* name, unsigned fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  return static_cast<unsigned>(std::strtoul(text, nullptr, 10));
}

class PublishSoakTest : public ygz::test::PublishTest {
 protected:
  std::int64_t Drafts(const std::string& content, const std::string& extra = "") {
    ygz::DraftboxTable drafts;
    if (!drafts.Open(env_->MainDb())) return -1;
    const auto value =
        drafts.QueryScalar("select count(*) from Draftbox where userid = 10001 and content = ?" + extra, {content});
    return value ? ygz::SqlValueToInt(*value) : -1;
  }
  // The history keeps the text without the blank each ticked box adds.
  std::int64_t History(std::string content) {
    while (!content.empty() && content.back() == ' ') content.pop_back();
    ygz::HistoryTable history;
    if (!history.Open(env_->MainDb())) return -1;
    const auto value =
        history.QueryScalar("select count(*) from t_history where Userid = 10001 and Content = ?", {content});
    return value ? ygz::SqlValueToInt(*value) : -1;
  }
};

TEST_F(PublishSoakTest, EveryPressEndsAtTheServiceOnceOrInTheDraftBox) {
  const unsigned presses = EnvNumber("YGZ_SOAK_PUBLICATIONS", 5);
  const unsigned seed = EnvNumber("YGZ_SOAK_SEED", 20261214);
  std::mt19937 random(seed);
  ygz::ui::GdiplusSession gdiplus;
  ygz::ui::DraftScheduler scheduler(env_->App(), env_->MainDb());
  ygz::ui::StructuredPublishWindow window(env_->App(), env_->MainDb());
  ASSERT_NE(window.Create(nullptr), nullptr);
  ShowWindow(window.Handle(), SW_SHOW);
  DialogAnswerer answers(GetCurrentThreadId(), {window.Handle()});

  int published = 0;
  int marked = 0;
  int waiting = 0;
  for (unsigned press = 0; press < presses; ++press) {
    // The first presses go through every fault once, then at random.
    const Fault& fault = kFaults[press < std::size(kFaults) ? press : random() % std::size(kFaults)];
    SCOPED_TRACE("press " + std::to_string(press) + " (" + fault.name + ", seed " + std::to_string(seed) + ")");
    ygz::PlacePick shanghai;
    shanghai.places.push_back({"上海", 3101});
    window.ApplyPlacePick(IDC_PUB_DESTINATION, shanghai);
    window.ApplyValuePick(IDC_PUB_GOODS_TYPE, "钢材");
    window.ApplyValuePick(IDC_PUB_REMARK, "浸泡" + std::to_string(seed % 1000) + "-" + std::to_string(press));
    SendMessageW(GetDlgItem(window.Handle(), IDC_PUB_MOBILE), BM_SETCHECK, BST_CHECKED, 0);
    Command(window.Handle(), IDC_PUB_MOBILE);
    const std::string content = window.PreviewText();

    if (fault.plan) env_->Control("POST", "faults", fault.plan);
    const std::size_t told = answers.Texts().size();
    Command(window.Handle(), IDOK);
    ASSERT_TRUE(PumpUntil([&] { return !window.Publishing() && (answers.Texts().size() > told ||
                                                                History(content) == 1); }, 60000));
    env_->Control("POST", "faults", R"({"kind":"none"})");
    // The service stores it after the answer was given up.
    if (fault.settlesLate) {
      ASSERT_TRUE(PumpUntil([&] { return FeedCount(content) == 1; }, 30000));
    }
    // The scheduler's turn: the drafts it may send go now.
    scheduler.Tick();
    ASSERT_TRUE(PumpUntil([&] { return !scheduler.Sending(); }, 30000));

    const int atService = FeedCount(content);
    const std::int64_t drafts = Drafts(content);
    EXPECT_LE(atService, 1) << "never twice";
    EXPECT_LE(drafts, 1);
    if (atService == 0) {
      EXPECT_EQ(drafts, 1) << "not at the service: waiting in the draft box";
      EXPECT_EQ(History(content), 0) << "not recorded as published";
      ++waiting;
    } else if (drafts == 1) {
      EXPECT_EQ(Drafts(content, " and divide = '4'"), 1) << "beside a listing the service holds, marked";
      ++marked;
    } else {
      EXPECT_EQ(History(content), 1) << "published and recorded once";
      ++published;
    }
  }
  std::printf("soak: %u presses, %d published, %d at the service and marked 可能已发布, %d waiting, seed %u\n",
              presses, published, marked, waiting, seed);
}

}  // namespace
