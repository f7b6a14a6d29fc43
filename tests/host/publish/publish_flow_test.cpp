// One publication from the checks to the records, on a copy of the real
// template database: nothing written before the checks pass, drafted or
// sent but never both, recorded only when accepted, the history cap per user.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/clock.h"
#include "publish/draft_box.h"
#include "publish/history_pick.h"
#include "publish/publish_history.h"
#include "publish/publish_flow.h"
#include "publish/publish_records.h"
#include "publish/publish_request.h"
#include "publish/structured_composer.h"
#include "store/listing_tables.h"
#include "store/settings_tables.h"
#include "support/temp_dir.h"

namespace {

using ygz::ListingKind;
using ygz::PublishVerdict;

class PublishFlowTest : public testing::Test {
 protected:
  // Each test gets a fresh copy of the template database, so the draft and history counts start
  // from whatever the template holds. The client counts as having gone offline 10 s before now.
  void SetUp() override {
    std::filesystem::copy_file(std::filesystem::path(YGZ_DB_TEMPLATE_DIR) / "ygz.db3", dir_ / "ygz.db3");
    context_.mainDbPath = (dir_ / "ygz.db3").string();
    context_.session.userName = "demo";
    context_.session.userPwd = "demo123";
    context_.session.userID = 10001;
    context_.session.cityID = "4101";
    context_.online = true;
    context_.nowMs = 1'765'000'000'000;
    context_.offlineSinceMs = context_.nowMs - 10'000;
  }

  // A complete structured listing from 郑州 to 上海 with picker codes 3101, whose text composes to
  // "郑州->上海 有钢材30". The own phone holds a single quote, so later checks match it as '0371-''6000'
  // in SQL to prove it was stored as data.
  static ygz::Publication Listing(ListingKind kind = ListingKind::Cargo) {
    ygz::StructuredForm form;
    form.kind = kind;
    form.start = {"郑州", true};
    form.destination = {"上海", true};
    form.destinationCodes = "3101";
    form.goodsType = {"钢材", true};
    form.quantity = {"30", true};
    form.contacts.mobile = {"13800000001", true};
    form.contacts.ownPhone = {"0371-'6000", true};
    return ygz::StructuredPublication(form);
  }

  // Builds its SQL by concatenation, so a caller's where clause must double any quote itself.
  // Returns -1 if the database cannot be opened or nothing comes back.
  int Count(const char* table, const std::string& where = "1=1") {
    ygz::HistoryTable t;
    if (!t.Open(context_.mainDbPath)) return -1;
    const auto value = t.QueryScalar(std::string("select count(*) from ") + table + " where " + where);
    return value ? static_cast<int>(std::get<std::int64_t>(*value)) : -1;
  }

  ygz::test::TempDir dir_;
  ygz::PublishContext context_;
  ygz::ManualClock clock_{0};
  // The queue runs on a manual clock that starts at 0, so republish jobs run only when a test
  // advances it.
  ygz::RepublishQueue queue_{clock_};
};

TEST_F(PublishFlowTest, RefusalsWriteAndSendNothingEvenOffline) {
  ygz::Publication noDestination = Listing();
  noDestination.destinationChosen = false;
  ygz::Publication noPhone = Listing();
  noPhone.contacts = {};
  noPhone.contacts.company = {"郑州物流", true};
  ygz::Publication shortPhone = Listing();
  shortPhone.contacts.mobile.ticked = false;
  shortPhone.contacts.ownPhone = {"12345", true};
  ygz::Publication unknownPlace = Listing();
  unknownPlace.destinationCodes.clear();
  // With no picker codes, the destination must be looked up by name. A name that does not resolve
  // is refused like an unchosen place, and so is a code list that contains 0.
  unknownPlace.destinationName = "上海 nowhere";
  ygz::Publication codeZero = Listing();
  codeZero.destinationCodes = "3101,0";
  const struct {
    // Held by reference to the locals above, which outlive the loop.
    const ygz::Publication& publication;
    const char* refusal;
  } cases[] = {
      {noDestination, ygz::kChooseAddressText}, {noPhone, ygz::kChoosePhoneText},
      {shortPhone, ygz::kPhoneTooShortText},    {unknownPlace, ygz::kChooseAddressText},
      {codeZero, ygz::kChooseAddressText},
  };
  // Running each case online and offline proves that refusals come before the decision to draft or
  // send.
  for (bool online : {true, false}) {
    context_.online = online;
    for (const auto& c : cases) {
      const ygz::PublishStart start = ygz::StartPublication(context_, c.publication);
      EXPECT_EQ(start.refusal, c.refusal);
      EXPECT_FALSE(start.ReadyToSend());
      EXPECT_TRUE(start.request.isNull());
    }
  }
  // Ten refusals, five of them offline, still leave Draftbox empty.
  EXPECT_EQ(Count("Draftbox"), 0);
}

TEST_F(PublishFlowTest, DestinationNamesWithoutPickerCodesAreLookedUp) {
  ygz::Publication publication = Listing();
  publication.destinationCodes.clear();
  publication.destinationName = "上海 洛阳";
  // Names separated by spaces resolve one by one: 上海 to 31 and 洛阳 to 4103. 全国 yields no code at
  // all.
  EXPECT_EQ(ygz::DestinationCodesFor(context_.mainDbPath, publication), "31,4103");
  publication.destinationName = "全国";
  EXPECT_EQ(ygz::DestinationCodesFor(context_.mainDbPath, publication), "");
}

TEST_F(PublishFlowTest, OfflineDraftsOnceSaysWhatHappensNextAndOnlineDeletesNothingBeforeTheReply) {
  context_.online = false;
  const ygz::PublishStart offline = ygz::StartPublication(context_, Listing());
  EXPECT_TRUE(offline.drafted);
  EXPECT_FALSE(offline.ReadyToSend());
  EXPECT_EQ(offline.message, ygz::kDraftedText) << "class 2 goes by itself";
  // Offline for 10 s is the class that goes by itself: divide '2'. The own phone lands in tel3
  // with its quote intact.
  EXPECT_EQ(Count("Draftbox", "fabufangsi=2 and fabuno='1' and divide='2' and tel3='0371-''6000'"), 1);
  EXPECT_TRUE(ygz::StartPublication(context_, Listing()).drafted);
  // Pressing the same listing twice offline must not make a second draft.
  EXPECT_EQ(Count("Draftbox"), 1) << "the same listing pressed twice offline is one draft";

  // Offline for 200 s falls into the class that waits for the user: divide '1', with a different
  // message.
  context_.offlineSinceMs = context_.nowMs - 200'000;
  const ygz::PublishStart longOutage = ygz::StartPublication(context_, Listing(ListingKind::Vehicle));
  ASSERT_TRUE(longOutage.drafted);
  EXPECT_EQ(longOutage.message, ygz::kDraftKeptText) << "class 1 waits for the user";
  EXPECT_EQ(Count("Draftbox", "fabufangsi=1 and divide='1'"), 1);
  // An offline start later than now, as after the clock is set back, also waits for the user.
  context_.offlineSinceMs = context_.nowMs + 60'000;
  ygz::Publication other = Listing(ListingKind::Vehicle);
  other.text = "另一条";
  const ygz::PublishStart clockBack = ygz::StartPublication(context_, other);
  ASSERT_TRUE(clockBack.drafted);
  EXPECT_EQ(clockBack.message, ygz::kDraftKeptText) << "class 3 waits for the user too";

  context_.online = true;
  const ygz::PublishStart online = ygz::StartPublication(context_, Listing(ListingKind::Vehicle));
  ASSERT_TRUE(online.ReadyToSend());
  EXPECT_EQ(online.request["endCity"].asString(), "3101");
  // Going online sends, but the three drafts made earlier all stay until a reply arrives.
  EXPECT_EQ(Count("Draftbox"), 3) << "no draft goes before the service has the listing";
}

TEST_F(PublishFlowTest, AnAcceptedPublicationDeletesOnlyTheDraftItWasRestoredFrom) {
  context_.online = false;
  context_.offlineSinceMs = context_.nowMs - 200'000;
  ygz::Publication first = Listing();
  first.text = "第一条";
  ygz::Publication second = Listing();
  second.text = "第二条";
  // Both are class 1 drafts, waiting for the user, while the third below is class 2 and belongs to
  // the scheduler.
  ASSERT_TRUE(ygz::StartPublication(context_, first).drafted);
  ASSERT_TRUE(ygz::StartPublication(context_, second).drafted);
  context_.offlineSinceMs = context_.nowMs - 10'000;
  ygz::Publication scheduled = Listing();
  scheduled.text = "自动发";
  ASSERT_TRUE(ygz::StartPublication(context_, scheduled).drafted);

  // Restores the latest class 1 draft of window 1 for this user, skipping the scheduler's draft.
  const auto restored = ygz::DraftToRestore(context_.mainDbPath, 10001, 1);
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->content, "第二条") << "the latest waiting draft of the window";

  context_.online = true;
  ygz::Publication sent = Listing();
  // draftRowId ties the send to the draft it came from. Only that row is deleted on acceptance.
  sent.draftRowId = restored->rowId;
  const ygz::PublishStart start = ygz::StartPublication(context_, sent);
  ASSERT_TRUE(start.ReadyToSend());
  Json::Value accepted(Json::objectValue);
  accepted["state"] = 1;
  accepted["msgID"] = 99;
  ASSERT_TRUE(ygz::FinishPublication(context_, sent, start.request, 0, accepted, queue_).Succeeded());
  EXPECT_EQ(Count("Draftbox", "content='第二条'"), 0);
  EXPECT_EQ(Count("Draftbox", "content='第一条' and divide='1'"), 1) << "another waiting draft stays";
  EXPECT_EQ(Count("Draftbox", "content='自动发' and divide='2'"), 1) << "the scheduler's draft stays";

  // Refused or not sent: the restored draft stays (replaced by the form when drafted again).
  ygz::Publication again = Listing();
  again.text = "第一条 改";
  // The remaining waiting draft is restored, and its form text is then changed.
  again.draftRowId = ygz::DraftToRestore(context_.mainDbPath, 10001, 1)->rowId;
  Json::Value refused(Json::objectValue);
  refused["responseState"] = "1";
  refused["message"] = "目的地错误";
  // A refusal from the service leaves the restored draft in place.
  EXPECT_FALSE(ygz::FinishPublication(context_, again, start.request, -1, refused, queue_).Succeeded());
  EXPECT_EQ(Count("Draftbox", "content='第一条'"), 1);
  // A transport failure drafts the form again, and the new draft replaces the row the form was
  // restored from rather than adding beside it.
  EXPECT_FALSE(ygz::FinishPublication(context_, again, start.request, -1, Json::Value(), queue_).Succeeded());
  EXPECT_EQ(Count("Draftbox", "content='第一条'"), 0);
  EXPECT_EQ(Count("Draftbox", "content='第一条 改'"), 1) << "the form's draft replaces the one it came from";
}

// A listing whose answer was lost may be at the service already: it is kept
// for the user, marked, and never sent again by itself.
TEST_F(PublishFlowTest, AnUnansweredPublicationIsKeptMarkedAndNeverResentByItself) {
  const ygz::PublishStart start = ygz::StartPublication(context_, Listing());
  const ygz::PublishResult result =
      ygz::FinishPublication(context_, Listing(), start.request, -1, Json::Value(), queue_, true);
  EXPECT_FALSE(result.Succeeded());
  EXPECT_TRUE(result.drafted);
  EXPECT_EQ(result.message, ygz::kMaybePublishedText);
  EXPECT_EQ(Count("Draftbox", "divide='4'"), 1);
  // A divide '4' draft is offered neither to the scheduler nor back to the window.
  EXPECT_FALSE(ygz::NextScheduledDraft(context_.mainDbPath, 10001)) << "the scheduler leaves it";
  EXPECT_FALSE(ygz::DraftToRestore(context_.mainDbPath, 10001, 1)) << "not put back into the window to go again";

  // A scheduled draft whose answer is lost is marked the same way.
  context_.online = false;
  ygz::Publication other = Listing();
  other.text = "另一条";
  ASSERT_TRUE(ygz::StartPublication(context_, other).drafted);
  const auto scheduled = ygz::NextScheduledDraft(context_.mainDbPath, 10001);
  ASSERT_TRUE(scheduled);
  // With the last argument false, the scheduled draft is kept to be tried again. With true, it is
  // marked like the unanswered window send and leaves the schedule.
  EXPECT_EQ(ygz::FinishDraftSend(context_.mainDbPath, 10001, *scheduled, -1, Json::Value(), context_.nowMs, false),
            ygz::DraftSent::Kept)
      << "never sent: tried again";
  EXPECT_EQ(ygz::FinishDraftSend(context_.mainDbPath, 10001, *scheduled, -1, Json::Value(), context_.nowMs, true),
            ygz::DraftSent::MaybePublished);
  EXPECT_FALSE(ygz::NextScheduledDraft(context_.mainDbPath, 10001));
  EXPECT_EQ(Count("Draftbox", "divide='4'"), 2);
}

TEST_F(PublishFlowTest, AnAcceptedListingWhoseHistoryCannotBeWrittenIsStillAcceptedAndSaysSo) {
  {
    ygz::HistoryTable t;
    ASSERT_TRUE(t.Open(context_.mainDbPath));
    // The trigger aborts every insert into t_history, so writing the history record fails after
    // the service has already accepted the listing.
    ASSERT_TRUE(t.ExeSQL("create trigger no_history before insert on t_history begin select raise(abort, 'full'); end"));
  }
  const ygz::PublishStart start = ygz::StartPublication(context_, Listing());
  Json::Value accepted(Json::objectValue);
  accepted["state"] = 1;
  accepted["msgID"] = 5;
  const ygz::PublishResult result = ygz::FinishPublication(context_, Listing(), start.request, 0, accepted, queue_);
  EXPECT_TRUE(result.Succeeded()) << "the listing is out";
  EXPECT_EQ(result.message, ygz::kUnrecordedText);
  // The listing is not drafted, since sending it again would publish it twice. The user is told it
  // went unrecorded.
  EXPECT_FALSE(result.drafted) << "never drafted to be sent twice";
  EXPECT_EQ(Count("Draftbox"), 0);
}

TEST_F(PublishFlowTest, OnlyAnAcceptedPublicationIsRecordedAndRepublished) {
  Json::Value accepted(Json::objectValue);
  accepted["state"] = 1;
  accepted["msgID"] = 123456;
  Json::Value stateZero(Json::objectValue);
  stateZero["msgID"] = 77;
  Json::Value limit(Json::objectValue);
  limit["state"] = 2;
  Json::Value strange(Json::objectValue);
  strange["state"] = 5;
  Json::Value refused(Json::objectValue);
  refused["responseState"] = "1";
  refused["message"] = "目的地错误";
  const struct {
    const char* name;
    int sendResult;
    Json::Value reply;
    PublishVerdict verdict;
    std::int64_t infoId;  // -1: no history row
    const char* message;
  } cases[] = {
      {"accepted", 0, accepted, PublishVerdict::Accepted, 123456, ""},
      {"state 0", 0, stateZero, PublishVerdict::Accepted, 77, ""},
      {"daily limit", 0, limit, PublishVerdict::DailyLimit, -1, ygz::kDailyLimitText},
      {"other state", 0, strange, PublishVerdict::Refused, -1, "信息发布失败!"},
      {"refused", -1, refused, PublishVerdict::Refused, -1, "目的地错误"},
      {"state 1 but send failed", -1, accepted, PublishVerdict::Refused, -1, "信息发布失败!"},
      {"transport failure", -1, Json::Value(), PublishVerdict::TransportFailed, -1, ygz::kDraftedText},
  };
  for (const auto& c : cases) {
    ygz::Publication publication = Listing();
    // Republishing every 5 with 20 repeats. These values reappear as AutoReleaseTime and
    // AutoReleaseCount in the history row and as one queued job.
    publication.resend = {true, 5, 20};
    const ygz::PublishStart start = ygz::StartPublication(context_, publication);
    ASSERT_TRUE(start.ReadyToSend()) << c.name;
    const int historyBefore = Count("t_history");
    // The before-counts let each case check only its own effect, since history rows and jobs pile
    // up across cases.
    const std::size_t jobsBefore = queue_.RepublishJobCount();
    const ygz::PublishResult result =
        ygz::FinishPublication(context_, publication, start.request, c.sendResult, c.reply, queue_);
    EXPECT_EQ(result.outcome.verdict, c.verdict) << c.name;
    EXPECT_EQ(result.message, c.message) << c.name;
    const bool recorded = c.infoId >= 0;
    EXPECT_EQ(Count("t_history") - historyBefore, recorded ? 1 : 0) << c.name;
    EXPECT_EQ(queue_.RepublishJobCount() - jobsBefore, recorded ? 1u : 0u) << c.name;
    // Only the last case drafts, so Draftbox stays empty until then.
    EXPECT_EQ(Count("Draftbox"), c.verdict == PublishVerdict::TransportFailed ? 1 : 0) << c.name;
    if (recorded) {
      EXPECT_EQ(Count("t_history", "InfoId=" + std::to_string(c.infoId) +
                                       " and releaseType=1 and MsgType=2 and Userid=10001 and goodsHPLX='钢材'"
                                       " and Phone4='0371-''6000' and AutoReleaseTime=5 and AutoReleaseCount=20"),
                1)
          << c.name;
    }
  }
  // Publishing also stores the form's ticks, the resend settings and the own phone, with its
  // quote, into one SystemSet row.
  EXPECT_EQ(Count("SystemSet", "Checkphone1=1 and Checkphone4=1 and Checkcontacter1=0 and "
                               "CheckisAutoRelease=1 and CheckAutoReleaseTime=5 and CheckAutoReleaseCount=20 "
                               "and Editphone4='0371-''6000'"),
            1);

  // The job carries the listing id for re-publishing.
  std::vector<Json::Value> sent;
  // Advancing 300 000 ms, five minutes, lets both jobs queued by the two accepted cases run once
  // each.
  clock_.Advance(5 * 60 * 1000);
  queue_.RunPass([&](const Json::Value& request) { sent.push_back(request); });
  ASSERT_EQ(sent.size(), 2u);
  // The copied listing id keeps the integer type it had in the reply.
  EXPECT_TRUE(sent[0]["copyOfID"].isIntegral()) << "the id as the reply gave it";
  EXPECT_EQ(ygz::CopyOfId(sent[0]), 123456);
  EXPECT_EQ(ygz::CopyOfId(sent[1]), 77);
}

TEST_F(PublishFlowTest, HistoryKeepsAtMostTheCapPerUserDroppingTheOldest) {
  {
    ygz::HistoryTable t;
    ASSERT_TRUE(t.Open(context_.mainDbPath));
    ASSERT_TRUE(t.RunInTransaction([&] {
      // Even indices go to 10001 and odd ones to 10002, so with an even cap each user gets half.
      // Then another half for 10001 brings that user exactly to the cap.
      for (int i = 0; i < ygz::kHistoryCap; ++i) {
        if (!t.ExeSQL("insert into t_history (MsgType, Userid, InfoId, Content) values (2, ?, ?, 'old')",
                      {std::int64_t{i % 2 == 0 ? 10001 : 10002}, std::int64_t{i}}))
          return false;
      }
      for (int i = 0; i < ygz::kHistoryCap / 2; ++i) {
        if (!t.ExeSQL("insert into t_history (MsgType, Userid, InfoId) values (2, 10001, ?)",
                      {std::int64_t{5000 + i}}))
          return false;
      }
      return true;
    }));
  }
  // Guards the setup, which relies on kHistoryCap being even.
  ASSERT_EQ(Count("t_history", "Userid=10001"), ygz::kHistoryCap);
  ASSERT_TRUE(ygz::WriteHistoryRecord(context_.mainDbPath, Listing(), 10001, 9999, context_.nowMs));
  EXPECT_EQ(Count("t_history", "Userid=10001"), ygz::kHistoryCap);
  // Writing one more row drops only this user's oldest, InfoId 0. InfoId 2 stays, so just one row
  // went, and 10002 keeps all of theirs.
  EXPECT_EQ(Count("t_history", "Userid=10001 and InfoId=0"), 0) << "the user's oldest row went";
  EXPECT_EQ(Count("t_history", "Userid=10001 and InfoId=2"), 1);
  EXPECT_EQ(Count("t_history", "Userid=10002"), ygz::kHistoryCap / 2) << "another user's rows stay";
  EXPECT_EQ(Count("t_history", "InfoId=9999 and Content='郑州->上海 有钢材30'"), 1);
}

TEST_F(PublishFlowTest, AHistoryPickIsTheUsersWholeRowAndNoOneElses) {
  ASSERT_TRUE(ygz::WriteHistoryRecord(context_.mainDbPath, Listing(), 10001, 4242, context_.nowMs));
  ygz::HistoryTable t;
  ASSERT_TRUE(t.Open(context_.mainDbPath));
  const auto id = t.QueryScalar("select ID from t_history where InfoId = 4242");
  ASSERT_TRUE(id);
  const std::int64_t rowId = std::get<std::int64_t>(*id);

  // The pick returns every field of the row as written, including the quote in Phone4 and the
  // composed content.
  const auto pick = ygz::ReadHistoryPick(context_.mainDbPath, 10001, rowId);
  ASSERT_TRUE(pick);
  EXPECT_EQ(pick->ID, rowId);
  EXPECT_EQ(pick->MsgType, 2);
  EXPECT_EQ(pick->releaseType, 1);
  EXPECT_EQ(pick->startCity, "郑州");
  EXPECT_EQ(pick->endCity, "上海");
  EXPECT_EQ(pick->goodsHPLX, "钢材");
  EXPECT_EQ(pick->Content, "郑州->上海 有钢材30");
  EXPECT_EQ(pick->Phone1, "13800000001");
  EXPECT_EQ(pick->Phone4, "0371-'6000");
  EXPECT_TRUE(pick->IsListing());

  // Both another user's ID and a missing row give nothing.
  EXPECT_FALSE(ygz::ReadHistoryPick(context_.mainDbPath, 10002, rowId)) << "another user's row";
  EXPECT_FALSE(ygz::ReadHistoryPick(context_.mainDbPath, 10001, rowId + 1000)) << "no such row";
}

// Publishing history rows again ("18"): a start that names no one region
// goes out as the home city, never empty (the service refuses an empty start).
TEST_F(PublishFlowTest, HistoryRowsPublishedAgainAlwaysNameAStartCity) {
  // releaseType 1 with a single known start, 洛阳.
  ygz::HistoryPick known;
  known.releaseType = 1;
  known.startCity = "洛阳";
  ygz::HistoryPick several = known;
  several.startCity = "郑州 洛阳";
  ygz::HistoryPick freeText = known;
  freeText.releaseType = 2;
  freeText.startCity = "";
  const Json::Value request =
      ygz::RepublishRequest(context_.mainDbPath, context_.session, {known, several, freeText});
  ASSERT_EQ(request["record"].size(), 3u);
  // A start naming one region gives its code, 4103. Several names, or an empty free-text start,
  // fall back to the session city 4101.
  EXPECT_EQ(request["record"][0]["startCity"].asString(), "4103");
  EXPECT_EQ(request["record"][1]["startCity"].asString(), "4101");
  EXPECT_EQ(request["record"][2]["startCity"].asString(), "4101");
}

}  // namespace
