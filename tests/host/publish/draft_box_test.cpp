// The draft box on a copy of the real template database: drafts are their
// user's own, the scheduler's draft goes once (history row and deletion in
// one step), a failed exchange keeps it, a refusal hands it to the user.
#include <gtest/gtest.h>

#include <filesystem>

#include "cities/city_directory.h"
#include "publish/draft_box.h"
#include "publish/free_text_composer.h"
#include "publish/publish_flow.h"
#include "publish/publish_records.h"
#include "publish/structured_composer.h"
#include "store/listing_tables.h"
#include "support/temp_dir.h"

namespace {

// User ids of two users whose drafts must stay apart; kNow is the fixed time written into drafts
// and history rows.
constexpr std::int64_t kDemo = 10001;
constexpr std::int64_t kWang = 10002;
constexpr std::int64_t kNow = 1'765'000'000'000;

// Each test works on its own copy of the template database in a temporary directory, so rows
// written by one test never reach another.
class DraftBoxTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(std::filesystem::path(YGZ_DB_TEMPLATE_DIR) / "ygz.db3", dir_ / "ygz.db3");
    db_ = (dir_ / "ygz.db3").string();
  }

  // Fills start, destination, goods type and mobile; tests vary only the destination so drafts can
  // be told apart by toplace.
  static ygz::Publication Listing(const std::string& destination = "上海") {
    ygz::StructuredForm form;
    form.start = {"郑州", true};
    form.destination = {destination, true};
    form.goodsType = {"钢材", true};
    form.contacts.mobile = {"13800000001", true};
    return ygz::StructuredPublication(form);
  }

  // Opens the test database through a HistoryTable and reads one integer; -1 marks a failed open
  // or a missing value.
  int Count(const std::string& sql) {
    ygz::HistoryTable t;
    if (!t.Open(db_)) return -1;
    const auto value = t.QueryScalar(sql);
    return value ? static_cast<int>(std::get<std::int64_t>(*value)) : -1;
  }

  // A reply counted as accepted; its msgID becomes the InfoId of the history row checked below.
  static Json::Value Accepted(std::int64_t msgID) {
    Json::Value reply;
    reply["responseState"] = "0";
    reply["state"] = 1;
    reply["msgID"] = static_cast<Json::Int64>(msgID);
    return reply;
  }

  ygz::test::TempDir dir_;
  std::string db_;
};

TEST_F(DraftBoxTest, DraftsAreTheirUsersOwn) {
  ASSERT_TRUE(ygz::WriteDraft(db_, Listing("上海"), kDemo, "2", kNow));
  ASSERT_TRUE(ygz::WriteDraft(db_, Listing("北京"), kWang, "2", kNow));
  ASSERT_TRUE(ygz::WriteDraft(db_, Listing("天津"), kWang, "3", kNow));
  {
    // A row of an older file, written before drafts had a user.
    ygz::DraftboxTable t;
    ASSERT_TRUE(t.Open(db_));
    ASSERT_TRUE(t.ExeSQL("insert into Draftbox (id, fabufangsi, content, divide, fabuno) values (1, 2, '旧', '2', '1')"));
  }
  const auto mine = ygz::ReadDrafts(db_, kDemo);
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine.front().toplace, "上海");
  const auto wangs = ygz::ReadDrafts(db_, kWang);
  ASSERT_EQ(wangs.size(), 2u);

  // Demo's hand cannot reach wang's rows.
  EXPECT_TRUE(ygz::DeleteDraftRow(db_, kDemo, wangs[0].rowId));
  EXPECT_TRUE(ygz::ChangeDraftContent(db_, kDemo, wangs[0].rowId, "改"));
  EXPECT_EQ(ygz::ReadDrafts(db_, kWang).size(), 2u);
  EXPECT_EQ(ygz::ReadDrafts(db_, kWang)[0].content, wangs[0].content);
  EXPECT_FALSE(ygz::DraftToRestore(db_, kDemo, 1)) << "wang's waiting draft is not demo's";
  EXPECT_EQ(ygz::DraftToRestore(db_, kWang, 1)->toplace, "天津") << "a class 3 draft waits for its user";

  // The old row is no one's until the first user signed in after the
  // upgrade takes it; later users' rows stay theirs.
  EXPECT_EQ(ygz::ReadDrafts(db_, kDemo).size(), 1u);
  EXPECT_TRUE(ygz::AdoptOrphanDrafts(db_, kDemo));
  EXPECT_EQ(ygz::ReadDrafts(db_, kDemo).size(), 2u);
  EXPECT_EQ(ygz::ReadDrafts(db_, kDemo).back().content, "旧");
  // Adoption takes only rows without a user; none are left for wang, so both counts stay the same.
  EXPECT_TRUE(ygz::AdoptOrphanDrafts(db_, kWang));
  EXPECT_EQ(ygz::ReadDrafts(db_, kDemo).size(), 2u);
  EXPECT_EQ(ygz::ReadDrafts(db_, kWang).size(), 2u);
}

TEST_F(DraftBoxTest, WindowThreeRestoresOnlyTheDraftOfTheClickedKind) {
  ygz::Publication cargo = Listing("上海");
  cargo.window = 3;
  cargo.cargoType = "货源";
  ygz::Publication vehicle = Listing("北京");
  vehicle.window = 3;
  vehicle.kind = ygz::ListingKind::Vehicle;
  vehicle.cargoType = "车源";
  ASSERT_TRUE(ygz::WriteDraft(db_, vehicle, kDemo, "1", kNow));
  ASSERT_TRUE(ygz::WriteDraft(db_, cargo, kDemo, "2", kNow)) << "class 2: the scheduler's, not restored";
  // Window 3 restores only the class "1" draft whose cargoType matches the kind clicked: an empty
  // or different kind finds nothing, and the class "2" cargo draft is never offered.
  EXPECT_FALSE(ygz::DraftToRestore(db_, kDemo, 3, ""));
  EXPECT_FALSE(ygz::DraftToRestore(db_, kDemo, 3, "货源"));
  ASSERT_TRUE(ygz::DraftToRestore(db_, kDemo, 3, "车源"));
  EXPECT_EQ(ygz::DraftToRestore(db_, kDemo, 3, "车源")->toplace, "北京");
  EXPECT_FALSE(ygz::DraftToRestore(db_, kDemo, 1)) << "window 1 restores its own drafts only";
}

// A draft of the free-text window goes out as the window would have sent it.
TEST_F(DraftBoxTest, AFreeTextDraftIsSentAsTheDirectPublicationMemberByMember) {
  ygz::FreeTextForm form;
  form.kind = ygz::ListingKind::Cargo;
  form.text = "郑州到上海 钢材30吨";
  form.contacts.company = {"郑州顺达物流有限公司", true};
  form.contacts.trueName = {"张建国", true};
  form.contacts.mobile = {"13800000001", true};
  form.contacts.ownPhone = {"0371-6000000", true};
  ygz::UserSessionData session;
  session.userName = "demo";
  session.userPwd = "demo123";
  session.userID = kDemo;
  session.cityID = "4101";

  ygz::PublishContext context;
  context.mainDbPath = db_;
  context.session = session;
  context.online = true;
  // Online, the publication returns its request at once; offline, the same form is stored as a
  // draft instead.
  const Json::Value direct = ygz::StartPublication(context, ygz::FreeTextPublication(form)).request;
  context.online = false;
  context.nowMs = kNow;
  context.offlineSinceMs = kNow - 10'000;
  ASSERT_TRUE(ygz::StartPublication(context, ygz::FreeTextPublication(form)).drafted);
  const auto draft = ygz::NextScheduledDraft(db_, kDemo);
  ASSERT_TRUE(draft);
  EXPECT_EQ(draft->fromplace, "4101") << "the home city's code is kept";
  const Json::Value scheduled = ygz::DraftRequest(db_, session, *draft);

  ASSERT_FALSE(direct.isNull());
  EXPECT_EQ(direct["startCity"].asString(), "4101");
  // The member names match and every value is equal, so the scheduler's request cannot drift from
  // the direct one.
  EXPECT_EQ(scheduled.getMemberNames(), direct.getMemberNames());
  for (const std::string& member : direct.getMemberNames()) EXPECT_EQ(scheduled[member], direct[member]) << member;
}

TEST_F(DraftBoxTest, TheScheduledDraftGoesOnceAndOnlyWhenAccepted) {
  ASSERT_TRUE(ygz::WriteDraft(db_, Listing("上海"), kDemo, "2", kNow));
  ASSERT_TRUE(ygz::WriteDraft(db_, Listing("北京"), kDemo, "2", kNow));
  ygz::UserSessionData session;
  session.userName = "demo";
  session.userPwd = "demo123";
  session.userID = kDemo;
  session.cityID = "4101";

  auto draft = ygz::NextScheduledDraft(db_, kDemo);
  ASSERT_TRUE(draft);
  EXPECT_EQ(draft->toplace, "上海") << "in the order written";
  const Json::Value request = ygz::DraftRequest(db_, session, *draft);
  EXPECT_EQ(request["reqType"].asString(), "4");
  EXPECT_EQ(request["startCity"].asString(), "4101");
  // endCity is the code looked up from the destination name; "?" appears only if the lookup fails,
  // and then the check fails.
  EXPECT_EQ(request["endCity"].asString(), ygz::CityCodeForName(db_, "上海").value_or("?"));
  EXPECT_EQ(request["content"].asString(), draft->content);

  // A failed exchange keeps it for the next pass.
  EXPECT_EQ(ygz::FinishDraftSend(db_, kDemo, *draft, -1, Json::Value(), kNow), ygz::DraftSent::Kept);
  EXPECT_EQ(ygz::NextScheduledDraft(db_, kDemo)->rowId, draft->rowId);

  // Accepted: the history row and the deletion together.
  EXPECT_EQ(ygz::FinishDraftSend(db_, kDemo, *draft, 0, Accepted(4242), kNow), ygz::DraftSent::Published);
  EXPECT_EQ(Count("select count(*) from t_history where InfoId = 4242 and Userid = 10001"), 1);
  // One of the two drafts remains: the accepted one was deleted together with the history row
  // being written.
  EXPECT_EQ(Count("select count(*) from Draftbox"), 1);

  // Refused: kept for the user, not sent again by the scheduler.
  draft = ygz::NextScheduledDraft(db_, kDemo);
  ASSERT_TRUE(draft);
  Json::Value refusal;
  refusal["responseState"] = "1";
  refusal["message"] = "信息内容不能为空";
  // The same -1 with a responseState "1" reply counts as a refusal; the reply tells it apart from
  // a failed exchange.
  EXPECT_EQ(ygz::FinishDraftSend(db_, kDemo, *draft, -1, refusal, kNow), ygz::DraftSent::Refused);
  EXPECT_FALSE(ygz::NextScheduledDraft(db_, kDemo));
  ASSERT_EQ(ygz::ReadDrafts(db_, kDemo).size(), 1u);
  // divide becomes "1", a class the scheduler does not pick up, so the draft now waits in the
  // user's box.
  EXPECT_EQ(ygz::ReadDrafts(db_, kDemo)[0].divide, "1");
}

}  // namespace
