// The listing text of the structured form, byte for byte, and what the
// request and the history keep of it.
#include <gtest/gtest.h>

#include "app/user_session.h"
#include "publish/publish_request.h"
#include "publish/structured_composer.h"

namespace {

using ygz::ListingKind;
using ygz::StructuredForm;

// Builds a form with only the route filled in. The second member of each pair marks a field as
// chosen, and the unchosen fields keep hint text that must never reach the listing text.
StructuredForm RouteOnly(ListingKind kind) {
  StructuredForm form;
  form.kind = kind;
  form.start = {"郑州", true};
  form.destination = {"上海", true};
  form.goodsType = {"货物类型", false};
  form.quantity = {"数量", false};
  form.unit = {"吨", false};
  form.vehicleCount = {"数量", false};
  form.vehicleLength = {"车长", false};
  form.vehicleType = {"车型", false};
  form.remark = {"如‘价高急走’", false};
  return form;
}

// Starts from RouteOnly and marks every goods and vehicle field as chosen, leaving only the remark
// unchosen.
StructuredForm SteelForm(ListingKind kind) {
  StructuredForm form = RouteOnly(kind);
  form.goodsType = {"钢材", true};
  form.quantity = {"30", true};
  form.unit = {"吨", true};
  form.vehicleCount = {"2", true};
  form.vehicleLength = {"9.6", true};
  form.vehicleType = {"平板车", true};
  return form;
}

TEST(StructuredComposerTest, TextsOfBothTabs) {
  struct Case {
    const char* name;
    StructuredForm form;
    const char* content;
    const char* preview;
  };
  StructuredForm startOnly = RouteOnly(ListingKind::Cargo);
  startOnly.destination = {"目的地", false};
  StructuredForm remarkAndPhones = RouteOnly(ListingKind::Vehicle);
  remarkAndPhones.remark = {"三不超 请打手机 ", true};
  remarkAndPhones.contacts.mobile = {"13800000001", true};
  remarkAndPhones.contacts.ownPhone = {"0371-6000000", true};
  StructuredForm captionless = RouteOnly(ListingKind::Cargo);
  captionless.contacts.trueName = {"", true};  // a remembered tick of a box without caption
  captionless.contacts.phone2 = {"", true};
  captionless.contacts.company = {"郑州物流", false};
  // Cargo puts the goods after 有 and the vehicles after 求, and vehicle swaps the two halves. An
  // unchosen destination leaves the route ending at "->". Only the remark-with-phones case makes
  // the preview longer than the content, by two spaces. Ticked boxes with empty text add nothing.
  const Case cases[] = {
      {"cargo", SteelForm(ListingKind::Cargo), "郑州->上海 有钢材30吨  求2辆9.6米平板车 ",
       "郑州->上海 有钢材30吨  求2辆9.6米平板车 "},
      {"vehicle", SteelForm(ListingKind::Vehicle), "郑州->上海 有2辆9.6米平板车  求钢材30吨 ",
       "郑州->上海 有2辆9.6米平板车  求钢材30吨 "},
      {"start only", startOnly, "郑州->", "郑州->"},
      {"remark and two phones", remarkAndPhones, "郑州->上海 三不超 请打手机 ", "郑州->上海 三不超 请打手机   "},
      {"boxes without captions", captionless, "郑州->上海", "郑州->上海"},
  };
  for (const Case& c : cases) {
    const ygz::ComposedListing composed = ygz::ComposeStructured(c.form);
    EXPECT_EQ(composed.content, c.content) << c.name;
    EXPECT_EQ(composed.preview, c.preview) << c.name;
  }
  const auto phones = ygz::ComposeStructured(remarkAndPhones);
  // Each number is wrapped in single spaces and the pieces are joined: " 13800000001 " + "
  // 0371-6000000 " gives the doubled space in the middle. The company was never set, so contacts
  // stays empty.
  EXPECT_EQ(phones.phones, " 13800000001  0371-6000000 ");
  EXPECT_EQ(phones.contacts, "");
  // Ticked but empty phone fields yield no phones at all.
  EXPECT_EQ(ygz::ComposeStructured(captionless).phones, "");
}

TEST(StructuredComposerTest, RequestSendsThePreviewAndHistoryNamesTheKindWithoutDetails) {
  for (ListingKind kind : {ListingKind::Cargo, ListingKind::Vehicle}) {
    StructuredForm form = RouteOnly(kind);
    form.contacts.company = {"郑州物流", true};
    form.contacts.mobile = {"13800000001", true};
    // Only the vehicle type and unit chosen: they do not count as details.
    form.vehicleType = {"平板车", true};
    form.unit = {"方", true};
    const ygz::Publication publication = ygz::StructuredPublication(form);
    // With no details the chosen unit and vehicle type still appear, the cargo form giving the
    // unit first and the vehicle form the type first. The text sent adds two spaces and the
    // history adds the kind in words.
    const std::string text = kind == ListingKind::Cargo ? "郑州->上海方 平板车 " : "郑州->上海平板车 方 ";
    EXPECT_EQ(publication.text, text + "  ");
    EXPECT_EQ(publication.historyContent, text + (kind == ListingKind::Cargo ? " 有货求车" : " 有车求货"));

    ygz::UserSessionData session;
    session.userName = "demo";
    session.userPwd = "demo123";
    session.userID = 10001;
    session.cityID = "4101";
    // The start city comes from the session's cityID and the end city from the argument. userID
    // travels as a number and the rest as strings.
    const Json::Value request = ygz::PublishRequest(publication, session, "3101");
    EXPECT_EQ(request["reqType"].asString(), "4");
    EXPECT_EQ(request["userID"].asInt(), 10001);
    EXPECT_EQ(request["copyOfID"].asString(), "");
    EXPECT_EQ(request["startCity"].asString(), "4101");
    EXPECT_EQ(request["endCity"].asString(), "3101");
    // msgType is "2" for a cargo listing and "1" for a vehicle listing.
    EXPECT_EQ(request["msgType"].asString(), kind == ListingKind::Cargo ? "2" : "1");
    EXPECT_EQ(request["content"].asString(), publication.text);
    // Contacts and phone are each wrapped in single spaces, as ComposeStructured does for phones.
    EXPECT_EQ(request["contacts"].asString(), " 郑州物流 ");
    EXPECT_EQ(request["phone"].asString(), " 13800000001 ");
  }
  StructuredForm detailed = RouteOnly(ListingKind::Cargo);
  detailed.quantity = {"大量", true};
  // A real detail, here a quantity, turns the history into route plus detail, without the kind
  // words that appear when there are no details.
  EXPECT_EQ(ygz::StructuredPublication(detailed).historyContent, "郑州->上海大量");
}

}  // namespace
