// The address book against the real ygz-service on 127.0.0.1 and a real
// main database: download, add, change, delete and search, each limited to
// the logged-in user.
#include <gtest/gtest.h>

#include "contacts/address_book.h"
#include "feed_test_support.h"
#include "net/reply_reader.h"
#include "service_suite.h"
#include "store/store_test_support.h"
#include "support/temp_dir.h"

namespace ygz {
namespace {

// Maps the three city codes these tests use to names and any other code to empty; the download
// uses it to fill each row's city from its code.
std::string CityName(const std::string& code) {
  if (code == "4101") return "郑州";
  if (code == "4103") return "洛阳";
  if (code == "4107") return "新乡";
  return {};
}

// Builds a contact with only its ids and name set, every other field left at its default.
Contact Named(std::int64_t id, std::int64_t friendId, std::string name) {
  Contact contact;
  contact.addressBookId = id;
  contact.friendId = friendId;
  contact.name = std::move(name);
  return contact;
}

// A nullopt list gives no names, so a failed read shows up as an empty list in the comparisons.
std::vector<std::string> Names(const std::optional<std::vector<Contact>>& contacts) {
  std::vector<std::string> names;
  if (contacts) {
    for (const Contact& c : *contacts) names.push_back(c.name);
  }
  return names;
}

// Each test starts the service suite, copies the main template database to a temporary path and
// logs in as demo; Login can add a second user.
class AddressBookTest : public test::ServiceSuite {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ServiceSuite::SetUp());
    test::CopyFile(test::MainTemplate(), path_);
    demo_ = Login("demo", "demo123");
  }
  // Each app gets a factory that makes a new curl transport for each request client against the
  // suite's base URL; the session is filled in before Relogin, which must return 0.
  std::unique_ptr<ClientApp> Login(const std::string& user, const std::string& password) {
    const std::string base = service_->BaseUrl();
    auto app = std::make_unique<ClientApp>(test::ServiceConfig(base), [this, base] {
      return std::make_unique<CurlHttpTransport>(test::ServiceConfig(base).http, log_);
    }, log_);
    UserSessionData session;
    session.userName = user;
    session.userPwd = password;
    app->Session().Replace(session);
    EXPECT_EQ(app->Relogin(), 0);
    return app;
  }
  // Returns -1 when the request itself fails, otherwise the reply's "state" field, which these
  // tests expect as 1 when done and 0 when refused.
  int State(ClientApp& app, const Json::Value& request, Json::Value* reply = nullptr) {
    Json::Value answer;
    if (app.NewRequestClient()->SendRequest(request, answer) != 0) return -1;
    if (reply) *reply = answer;
    return ReplyReader(answer).Int("state");
  }

  test::TempDir dir_;
  std::string path_ = (dir_ / "ygz.db3").string();
  ClientLog log_;
  std::unique_ptr<ClientApp> demo_;
};

TEST_F(AddressBookTest, DownloadAddChangeDeleteAndSearch) {
  const UserSessionData session = demo_->Session().Snapshot();
  // Another user's row on the same computer is never touched.
  ASSERT_TRUE(AddressBookStore(path_, 10002).Insert(Named(5, 0, "王的朋友")));
  // The download fills user 10001's rows from the service, using CityName to turn each city code
  // into the stored city.
  ASSERT_TRUE(DownloadAddressBook(*demo_->NewRequestClient(), session, path_, CityName));
  const AddressBookStore store(path_, 10001);
  EXPECT_EQ(Names(store.List()), (std::vector<std::string>{"赵经理", "李师傅", "王立新"}));
  EXPECT_EQ(store.Find(74)->city, "洛阳");
  EXPECT_EQ(store.Find(74)->friendId, 10002);

  Contact added{0, 0, "孙老板", "郑州快运", "13912345678", "", "", "sun@example.test", "", "郑州", "二七区", 0, "100%_满意"};
  Json::Value reply;
  // The service assigns the id; the reply's addressId, 77 here, is copied into the contact before
  // the local insert so local and service ids match.
  ASSERT_EQ(State(*demo_, AddContactRequest(session, added, "4101"), &reply), 1);
  added.addressBookId = ReplyReader(reply).Int64("addressId");
  EXPECT_EQ(added.addressBookId, 77);
  ASSERT_TRUE(store.Insert(added));

  Contact changed = *store.Find(75);
  changed.mobile = "13938000099";
  changed.name = "李师傅's 车";
  // Changes and deletions go to the service first and are applied to the local rows only after
  // state 1.
  ASSERT_EQ(State(*demo_, ChangeContactRequest(session, changed, "4101")), 1);
  ASSERT_TRUE(store.Update(changed));
  EXPECT_EQ(store.Find(75)->name, "李师傅's 车");

  ASSERT_EQ(State(*demo_, DeleteContactRequest(session, 76)), 1);
  ASSERT_TRUE(store.Delete(76));
  // A second delete of the same id matches no row and returns false.
  EXPECT_FALSE(store.Delete(76)) << "nothing left to delete";

  // The service agrees with the local rows after a new download.
  ASSERT_TRUE(DownloadAddressBook(*demo_->NewRequestClient(), session, path_, CityName));
  EXPECT_EQ(Names(store.List()), (std::vector<std::string>{"孙老板", "李师傅's 车", "王立新"}));

  struct Case {
    std::string text;
    std::vector<std::string> names;
  };
  // A search matches parts of the name or mobile; the quote causes no error, and % and _ find
  // nothing, so they are not treated as LIKE wildcards; the empty text lists every row of the
  // user; the other user's row is never found.
  for (const Case& c : std::vector<Case>{{"李", {"李师傅's 车"}},
                                         {"1393800", {"李师傅's 车"}},
                                         {"'s", {"李师傅's 车"}},
                                         {"%", {}},
                                         {"_", {}},
                                         {"王的朋友", {}},
                                         {"", {"孙老板", "李师傅's 车", "王立新"}}}) {
    EXPECT_EQ(Names(store.Search(c.text)), c.names) << c.text;
  }
  // The other user's store still holds its own row and can neither update nor delete demo's
  // contact 74.
  EXPECT_EQ(Names(AddressBookStore(path_, 10002).List()), (std::vector<std::string>{"王的朋友"}));
  EXPECT_FALSE(AddressBookStore(path_, 10002).Update(*store.Find(74)));
  EXPECT_FALSE(AddressBookStore(path_, 10002).Delete(74));
  EXPECT_TRUE(store.Find(74));
}

// Whatever the service did with a deletion, the local rows end up showing it.
TEST_F(AddressBookTest, ADeletionWithoutAnAnswerIsReadBackFromTheService) {
  const UserSessionData session = demo_->Session().Snapshot();
  ASSERT_TRUE(DownloadAddressBook(*demo_->NewRequestClient(), session, path_, CityName));
  const AddressBookStore store(path_, 10001);
  // ApplyContactChange sends the request and, through the lambda, deletes the local row; its
  // result tells whether the change was done, refused, or whether the book was reloaded from the
  // service instead.
  const auto remove = [&](std::int64_t id) {
    return ApplyContactChange(
        *demo_->NewRequestClient(), session, path_, DeleteContactRequest(session, id),
        [id](const AddressBookStore& book) { return book.Delete(id); }, CityName);
  };
  // Id 99 belongs to no contact of demo, so the service refuses and nothing local changes.
  EXPECT_EQ(remove(99), ContactChange::Refused) << "not the user's contact";

  // The request never reached the service (every try cut off): read back, still there.
  service_->Control("POST", "faults", R"({"kind":"drop","count":1})");
  // The fault covers one request only, so the reload that follows still finds 76.
  EXPECT_EQ(remove(76), ContactChange::Reloaded);
  EXPECT_TRUE(store.Find(76));

  // Carried out, answered after the client stopped waiting: read back, gone.
  service_->Control("POST", "faults", R"({"kind":"handled-late","count":1,"delayMs":6000})");
  // The 6000 ms delay outlasts the client's wait, so the answer is lost while the deletion has
  // happened.
  EXPECT_EQ(remove(76), ContactChange::Reloaded);
  EXPECT_FALSE(store.Find(76));

  // With no fault the deletion is answered and applied directly, without a reload.
  EXPECT_EQ(remove(75), ContactChange::Done);
  EXPECT_FALSE(store.Find(75));
}

TEST_F(AddressBookTest, WangCannotChangeOrDeleteDemosContacts) {
  // A second user logs in against the same database file.
  auto wang = Login("wang", "wang123");
  const UserSessionData session = wang->Session().Snapshot();
  const Contact theirs = Named(74, 10002, "改掉");
  // The service answers state 0 for another user's contact, and demo's later download shows 74
  // still named 王立新.
  EXPECT_EQ(State(*wang, ChangeContactRequest(session, theirs, "4103")), 0);
  EXPECT_EQ(State(*wang, DeleteContactRequest(session, 74)), 0);
  ASSERT_TRUE(DownloadAddressBook(*wang->NewRequestClient(), session, path_, CityName));
  EXPECT_TRUE(Names(AddressBookStore(path_, 10002).List()).empty()) << "wang has no contacts";
  ASSERT_TRUE(DownloadAddressBook(*demo_->NewRequestClient(), demo_->Session().Snapshot(), path_, CityName));
  EXPECT_EQ(AddressBookStore(path_, 10001).Find(74)->name, "王立新");
}

// Empty or blank text is accepted and surrounding spaces are trimmed; otherwise the text needs
// exactly one @, a non-empty part before it, and a domain holding a dot that neither starts nor
// ends it.
TEST(EmailCheck, AcceptsRealAddressesOnly) {
  struct Case {
    const char* text;
    bool valid;
  };
  for (const Case& c : std::vector<Case>{{"", true},
                                         {"   ", true},
                                         {"wang@example.com", true},
                                         {" a@b.cn ", true},
                                         {"first.last@mail.example.org", true},
                                         {"a@b.c", true},
                                         {"noat.example.com", false},
                                         {"@example.com", false},
                                         {"a@@b.com", false},
                                         {"a@b@c.com", false},
                                         {"a@example.", false},
                                         {"a@.com", false},
                                         {"a@example", false}}) {
    EXPECT_EQ(IsEmailValid(c.text), c.valid) << c.text;
  }
}

}  // namespace
}  // namespace ygz
