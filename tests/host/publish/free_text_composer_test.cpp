// The free-text window's listing through the shared publishing steps: the
// text is cleaned of control characters, held to the kind's length in GBK
// bytes, sent without route and with " name" per box, and kept in the
// history as window 2's row.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/clock.h"
#include "publish/free_text_composer.h"
#include "publish/history_pick.h"
#include "publish/publish_flow.h"
#include "publish/publish_request.h"
#include "store/listing_tables.h"
#include "support/temp_dir.h"

namespace {

using ygz::ListingKind;

// Builds a string of the given number of copies of one Chinese character; in GBK each takes two
// bytes, so 200 characters stand for 400 bytes.
std::string Chinese(int characters) {
  std::string text;
  for (int i = 0; i < characters; ++i) text += "货";
  return text;
}

TEST(FreeTextComposer, CleanTypedTextRemovesControlCharacters) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"郑州到上海\r\n有钢材30吨", "郑州到上海 有钢材30吨"},
      {"一行\n\n\n两行\r三行", "一行 两行 三行"},
      {"a\tb", "a b"},
      {"有\x01\x1b货\x7f", "有货"},
      {"有\xc2\x85货", "有货"},
      {"  空格 ", "  空格 "},
      {"", ""},
  };
  // The streamed input names the failing case, since the table has no labels of its own. Line
  // breaks collapse to one space, whether a CR LF pair or a run of three newlines. A tab becomes a
  // space. Control bytes such as 0x01, 0x1b and 0x7f vanish, as does an escaped two-byte sequence.
  // Ordinary spaces stay exactly as typed, and empty input stays empty.
  for (const auto& c : cases) EXPECT_EQ(ygz::CleanTypedText(c.in), c.out) << c.in;
  // With the second argument true, the CR LF pair survives. The 0x01 is still dropped and the tab
  // still turns into a space.
  EXPECT_EQ(ygz::CleanTypedText("有货\r\n\x01急走\t", true), "有货\r\n急走 ") << "a field that takes Enter";
}

TEST(FreeTextComposer, WithoutBreakTags) {
  // Every <br> goes, repeated or trailing alike, while other tags such as <b> are left untouched.
  EXPECT_EQ(ygz::WithoutBreakTags("郑州->上海<br><br>有货<br>"), "郑州->上海有货");
  EXPECT_EQ(ygz::WithoutBreakTags("<b>不变</b>"), "<b>不变</b>");
}

class FreeTextFlowTest : public testing::Test {
 protected:
  // Each test works on its own copy of the template database in a fresh temporary directory, so
  // rows written by one test never reach another. The session's city 4101 is what a free-text
  // listing sends as its start. The client counts as having gone offline 10 s before now.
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

  // Company and mobile are both ticked, which satisfies the phone check unless a case unticks or
  // overrides them.
  static ygz::FreeTextForm Form(ListingKind kind, std::string text) {
    ygz::FreeTextForm form;
    form.kind = kind;
    form.text = std::move(text);
    form.contacts.company = {"郑州物流", true};
    form.contacts.mobile = {"13800000001", true};
    return form;
  }

  // Returns -1 when the database cannot be opened or the query yields nothing, so a failed lookup
  // never passes for a count or a row ID.
  int Count(const std::string& sql) {
    ygz::HistoryTable t;
    if (!t.Open(context_.mainDbPath)) return -1;
    const auto value = t.QueryScalar(sql);
    return value ? static_cast<int>(std::get<std::int64_t>(*value)) : -1;
  }

  ygz::test::TempDir dir_;
  ygz::PublishContext context_;
};

// Length is counted after cleaning, so 200 characters plus two control bytes still pass for cargo.
// For vehicles, 140 characters pass and one more ASCII byte fails, which fits a 280-byte GBK
// limit. A text that cleans to nothing, like a lone 0x07, counts as empty. A text of only spaces
// and line breaks is blank: refused for cargo but let through for a vehicle.
TEST_F(FreeTextFlowTest, ChecksOfTheTypedTextPerKind) {
  ygz::FreeTextForm noPhone = Form(ListingKind::Cargo, "有货");
  // With the mobile unticked, only the company is left ticked, which counts as having no phone.
  noPhone.contacts.mobile.ticked = false;
  ygz::FreeTextForm shortPhone = Form(ListingKind::Cargo, "有货");
  shortPhone.contacts.ownPhone = {"12345", true};
  const struct {
    ygz::FreeTextForm form;
    std::string refusal;
  } cases[] = {
      {Form(ListingKind::Cargo, Chinese(200)), ""},
      {Form(ListingKind::Cargo, Chinese(201)), "您发布信息过长，不能超过200字！"},
      {Form(ListingKind::Cargo, Chinese(200) + "\x01\x02"), ""},  // control characters do not count
      {Form(ListingKind::Vehicle, Chinese(140)), ""},
      {Form(ListingKind::Vehicle, Chinese(140) + "a"), "您发布信息过长，不能超过140字！"},
      {Form(ListingKind::Cargo, ""), ygz::kEmptyTextText},
      {Form(ListingKind::Vehicle, "\x07"), ygz::kEmptyTextText},
      {Form(ListingKind::Cargo, "   "), ygz::kBlankTextText},
      {Form(ListingKind::Cargo, " \r\n "), ygz::kBlankTextText},
      {Form(ListingKind::Vehicle, "   "), ""},  // a blank vehicle listing goes
      {noPhone, ygz::kChoosePhoneText},
      {shortPhone, ygz::kPhoneTooShortText},
  };
  // Every case runs both online and offline. A refusal must read the same either way and leave the
  // request null, so the checks come before any draft or send.
  for (bool online : {true, false}) {
    context_.online = online;
    for (const auto& c : cases) {
      const ygz::PublishStart start = ygz::StartPublication(context_, ygz::FreeTextPublication(c.form));
      EXPECT_EQ(start.refusal, c.refusal) << c.form.text;
      if (!c.refusal.empty()) {
        EXPECT_TRUE(start.request.isNull());
      }
    }
  }
  // The offline pass would draft anything that got past the checks, so an empty Draftbox match
  // proves the 201-character text was stopped first.
  EXPECT_EQ(Count("select count(*) from Draftbox where content = '" + Chinese(201) + "'"), 0)
      << "a refused text is not drafted";
}

TEST_F(FreeTextFlowTest, RequestHistoryRowAndPickOfWindowTwo) {
  const ygz::Publication publication =
      ygz::FreeTextPublication(Form(ListingKind::Vehicle, "9.6米平板车\r\n求货到上海"));
  const ygz::PublishStart start = ygz::StartPublication(context_, publication);
  ASSERT_TRUE(start.ReadyToSend()) << start.refusal;
  // The start city comes from the session and the end city stays empty. The CR LF in the typed
  // text became one space. Contact and phone each carry a leading space.
  EXPECT_EQ(start.request["startCity"].asString(), "4101");
  EXPECT_EQ(start.request["endCity"].asString(), "");
  EXPECT_EQ(start.request["msgType"].asString(), "1");
  EXPECT_EQ(start.request["content"].asString(), "9.6米平板车 求货到上海");
  EXPECT_EQ(start.request["contacts"].asString(), " 郑州物流");
  EXPECT_EQ(start.request["phone"].asString(), " 13800000001");

  Json::Value reply(Json::objectValue);
  reply["state"] = 1;
  reply["msgID"] = 4321;
  ygz::ManualClock clock{0};
  ygz::RepublishQueue queue{clock};
  const ygz::PublishResult result = ygz::FinishPublication(context_, publication, start.request, 0, reply, queue);
  ASSERT_TRUE(result.Succeeded());
  // The reply's msgID 4321 becomes the InfoId of a row with releaseType 2 and MsgType 1. Here
  // Count returns that row's ID rather than a count.
  const int id = Count("select ID from t_history where releaseType = 2 and MsgType = 1 and InfoId = 4321");
  ASSERT_GT(id, 0);
  const auto pick = ygz::ReadHistoryPick(context_.mainDbPath, 10001, id);
  ASSERT_TRUE(pick);
  EXPECT_EQ(pick->Content, "9.6米平板车 求货到上海");
  // The pick gives back contact and phone without the leading space the request carried.
  EXPECT_EQ(pick->Contact1, "郑州物流");
  EXPECT_EQ(pick->Phone1, "13800000001");
  EXPECT_FALSE(ygz::ReadHistoryPick(context_.mainDbPath, 10002, id)) << "another user's row";

  context_.online = false;
  // Offline, the same publication is drafted instead, under fabuno '2' and fabufangsi 1.
  ASSERT_TRUE(ygz::StartPublication(context_, publication).drafted);
  EXPECT_EQ(Count("select count(*) from Draftbox where fabuno = '2' and fabufangsi = 1"), 1);
}

}  // namespace
