// The distance lookup against the real service stand-in, on a real database:
// one request per pair in either order, nothing kept for unknown pairs,
// placeholders never sent.
#include <gtest/gtest.h>

#include <filesystem>

#include "../service/service_client.h"
#include "../service/service_process.h"
#include "store/city_tables.h"
#include "support/temp_dir.h"
#include "tools/distance_lookup.h"

namespace {

class DistanceLookupTest : public testing::Test {
 protected:
  // Each test gets a fresh copy of the template, a logged-in client and an emptied request
  // journal, so Asked sees only the lookups the test itself makes.
  void SetUp() override {
    ASSERT_TRUE(service_.Start());
    std::filesystem::copy_file(std::filesystem::path(YGZ_DB_TEMPLATE_DIR) / "ygz.db3", dir_ / "ygz.db3");
    client_ = std::make_unique<ygz::test::ServiceClient>(service_.BaseUrl());
    ASSERT_TRUE(client_->Login("demo", "demo123"));
    service_.Control("DELETE", "requests", "");
  }

  // Runs the lookup on the copied database, sending each request through the logged-in client.
  std::string Lookup(const std::string& start, const std::string& destination) {
    return ygz::DistanceLookup((dir_ / "ygz.db3").string(), "demo", "demo123", start, destination,
                               [this](const Json::Value& request, Json::Value& reply) {
                                 return client_->Send(request, reply);
                               });
  }

  // Keeps only the journal's distance requests, those with reqType "11".
  std::vector<Json::Value> Asked() {
    std::vector<Json::Value> asked;
    const Json::Value journal = service_.Control("GET", "requests", "");
    for (const Json::Value& request : journal["requests"])
      if (request["reqType"] == "11") asked.push_back(request);
    return asked;
  }

  // Returns -1 when the database will not open, so a failure cannot pass for an empty table.
  int Rows() {
    ygz::DistanceTable table;
    return table.Open((dir_ / "ygz.db3").string()) ? table.GetRecordCount() : -1;
  }

  // dir_ is declared before service_ because members are built in declaration order and service_'s
  // paths come from dir_.
  ygz::test::TempDir dir_;
  ygz::test::ServiceProcess service_{dir_ / "service", dir_ / "service.log"};
  std::unique_ptr<ygz::test::ServiceClient> client_;
};

// Three lookups of one pair, reversed and with extra place names, must reach the service once and
// leave one stored row.
TEST_F(DistanceLookupTest, EachPairIsAskedOnceInEitherOrder) {
  const std::string there = Lookup("郑州", "北京");
  EXPECT_FALSE(there.empty());
  EXPECT_EQ(Lookup("北京", "郑州"), there);
  EXPECT_EQ(Lookup("郑州 洛阳", "北京"), there) << "the first of several places counts";
  const auto asked = Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]["startCity"], "郑州");
  EXPECT_EQ(asked[0]["endCity"], "北京");
  EXPECT_EQ(asked[0]["userName"], "demo");
  EXPECT_EQ(Rows(), 1);
}

TEST_F(DistanceLookupTest, UnknownPairsAreAskedAgainAndPlaceholdersNever) {
  EXPECT_EQ(Lookup("郑州", "nowhere"), "");
  EXPECT_EQ(Lookup("郑州", "nowhere"), "");
  EXPECT_EQ(Asked().size(), 2u) << "nothing kept for an unknown distance";
  // Placeholder names return empty without a request: the journal stays at the two unknown-pair
  // requests.
  EXPECT_EQ(Lookup("始发地", "上海"), "");
  EXPECT_EQ(Lookup("郑州", "目的地"), "");
  EXPECT_EQ(Asked().size(), 2u);
  EXPECT_EQ(Rows(), 0);
  // A quote in a name is data, not SQL.
  EXPECT_EQ(Lookup("郑州\") or 1=1 --", "上海"), "");
  EXPECT_EQ(Rows(), 0);
}

// The drop fault has count 1, so only the first exchange fails; the repeated lookup then succeeds
// and is stored.
TEST_F(DistanceLookupTest, AFailedExchangeGivesNothingAndKeepsNothing) {
  service_.Control("POST", "faults", R"({"kind":"drop","count":1})");
  EXPECT_EQ(Lookup("郑州", "上海"), "");
  EXPECT_EQ(Rows(), 0);
  EXPECT_FALSE(Lookup("郑州", "上海").empty());
  EXPECT_EQ(Rows(), 1);
}

}  // namespace
