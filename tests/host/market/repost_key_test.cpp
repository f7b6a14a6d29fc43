// The re-post key: which listings are copies of one another.
#include <gtest/gtest.h>

#include <string>

#include "board/repost_key.h"

namespace ygz {
namespace {

ListingRecord Base() {
  ListingRecord listing;
  listing.ID = 100;
  listing.userID = 10001;
  listing.msgType = 2;
  listing.startCity = "郑州";
  listing.endCity = "北京";
  listing.content = "郑州->北京 有钢材30吨 求9.6米高栏车";
  listing.contact = "王先生";
  listing.phone = "13800000000";
  listing.addTime = 1718000000000.0;
  return listing;
}

// 64-bit FNV-1a, XORing each byte in before the multiply; it is the reference RepostKeyHash must
// match.
std::uint64_t Fnv(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  return hash;
}

// Each case changes one copy of Base, and sameKey says whether it must still share Base's key.
TEST(RepostKeyTest, CopiesShareTheKeyAndOtherListingsDoNot) {
  struct Case {
    const char* what;
    void (*change)(ListingRecord&);
    bool sameKey;
  };
  const Case cases[] = {
      {"a later copy: other id, time, state, contact and phone",
       [](ListingRecord& l) {
         // ID, time, state, contact, phone and userLevel are not part of the key.
         l.ID = 200;
         l.addTime += 600000;
         l.state = 2;
         l.contact = "李女士";
         l.phone = "13900000000";
         l.userLevel = 3;
       },
       true},
      {"blanks doubled, tabs and line ends", [](ListingRecord& l) { l.content = "郑州->北京  有钢材30吨\t\r\n求9.6米高栏车"; },
       true},
      {"blanks at both ends, ideographic and no-break spaces",
       [](ListingRecord& l) {
         // Runs of whitespace, ideographic U+3000 and no-break U+00A0 included, collapse and are
         // trimmed at the ends, in endCity too. The case after this one shows a blank removed
         // entirely is a different text.
         l.content = " \u3000郑州->北京\u00a0有钢材30吨\u3000 求9.6米高栏车 \n";
         l.endCity = " 北京 ";
       },
       true},
      {"a blank removed inside the text", [](ListingRecord& l) { l.content = "郑州->北京 有钢材30吨求9.6米高栏车"; },
       false},
      {"another publisher", [](ListingRecord& l) { l.userID = 10002; }, false},
      {"the other kind", [](ListingRecord& l) { l.msgType = 1; }, false},
      {"another start", [](ListingRecord& l) { l.startCity = "洛阳"; }, false},
      {"another end", [](ListingRecord& l) { l.endCity = "天津"; }, false},
      {"another text", [](ListingRecord& l) { l.content = "郑州->北京 有钢材31吨 求9.6米高栏车"; }, false},
      {"text moved between fields", [](ListingRecord& l) {
         // Moving words across the endCity/content boundary gives another key, so fields are not
         // simply concatenated.
         l.endCity = "北京 郑州->北京";
         l.content = "有钢材30吨 求9.6米高栏车";
       },
       false},
      {"a control character where the separator would be", [](ListingRecord& l) {
         // A 0x1f inside a field where the separator would go still gives a different key, so
         // field content cannot pose as the separator.
         l.endCity = "北京\x1f郑州->北京";
         l.content = "有钢材30吨 求9.6米高栏车";
       },
       false},
  };
  const ListingRecord base = Base();
  const std::string baseKey = RepostKey(base);
  for (const Case& c : cases) {
    ListingRecord other = Base();
    c.change(other);
    const std::string key = RepostKey(other);
    EXPECT_EQ(key == baseKey, c.sameKey) << c.what;
    // The hash is that of the key's bytes, made without building them.
    EXPECT_EQ(RepostKeyHash(static_cast<std::int32_t>(other.userID), other.msgType, other.startCity, other.endCity,
                            other.content),
              Fnv(key))
        << c.what;
  }
}

TEST(RepostKeyTest, UserIdsAreTheThirtyTwoBitIdsOfTheCache) {
  ListingRecord listing = Base();
  // userID is a double; only its low 32 bits enter the key, so 2^32 + 10001 keys like 10001.
  listing.userID = 4294967296.0 + 10001;  // the low 32 bits are 10001
  EXPECT_EQ(RepostKey(listing), RepostKey(Base()));
  // The key begins with the decimal user id followed by the 0x1f separator.
  EXPECT_EQ(RepostKey(Base()).substr(0, 6), "10001\x1f");
}

}  // namespace
}  // namespace ygz
