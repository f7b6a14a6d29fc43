// The message window and the address book after the stand-in's scripted
// reply answered the message poll ("24") or the address-book download
// ("25") with hostile values: numbers beyond every integer type, texts
// where numbers belong, arrays where texts belong, a megabyte of text, bytes
// that are not UTF-8 and bidirectional controls. The program stays up and
// stores only what it could read, cleaned; the windows show exactly that.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "board_test_support.h"
#include "cities/city_directory.h"
#include "contacts/address_book.h"
#include "contacts/message_poller.h"
#include "contacts/message_store.h"
#include "contacts/ui/address_book_dialog.h"
#include "contacts/ui/message_window.h"
#include "contacts_dialogs.h"
#include "controls/ui/background_tasks.h"
#include "controls/ui/win_text.h"

namespace {

using ygz::test::BoardEnvironment;

// The two users of the fixture; kWang matches the fromUserId written into ChatReply.
constexpr std::int64_t kDemo = 10001;
constexpr std::int64_t kWang = 10002;
// The UTF-8 encoding of U+FFFD, the replacement character the expected texts use for each byte
// that could not be read.
const std::string kFffd = "\xEF\xBF\xBD";

// One hostile reply: a JSON object, or bytes as they stand.
struct Reply {
  // Exactly one of the two members is set. Plan sends raw when it is non-empty, so invalid bytes
  // reach the client unchanged.
  std::string json;
  std::string raw;
};
Reply JsonReply(std::string json) { return {std::move(json), {}}; }
Reply RawReply(std::string bytes) { return {{}, std::move(bytes)}; }

class HostileContactsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ygz::test::StartLoggedIn(env_));
    env_->Control("POST", "reset");
  }
  void TearDown() override {
    ygz::ui::WaitForBackgroundWork();
    env_.reset();
  }
  void Plan(const std::string& reqType, const Reply& reply) {
    // An empty answer from the plan call means the service accepted the planned reply.
    ASSERT_EQ(reply.raw.empty() ? env_->PlanReply(reqType, reply.json) : env_->PlanRawReply(reqType, reply.raw), "");
  }
  // Returns whether the download succeeded. Some cases expect it to fail, so callers may ignore
  // the result.
  bool Download() {
    const std::string path = env_->MainDb();
    return ygz::DownloadAddressBook(*env_->App().NewRequestClient(), env_->App().Session().Snapshot(), path,
                                    [&path](const std::string& code) { return ygz::CityNameForCode(path, code); });
  }

  std::unique_ptr<BoardEnvironment> env_;
};

// A "24" reply with one chat message from wang whose member `member` is
// written as `value` (JSON).
std::string ChatReply(std::int64_t id, const std::string& member, const std::string& value) {
  // WithMember replaces one member of an otherwise readable message from 10002 with the given JSON
  // text. The message text names the id, so each case's line is distinct.
  const std::string item = ygz::test::WithMember(
      R"({"infoId": )" + std::to_string(id) + R"(, "fromUserId": 10002, "fromUserName": "王立新", "infoValue": "第)" +
          std::to_string(id) + R"(条", "addTime": 1700000000000})",
      member, value);
  return R"({"responseType": 24, "responseState": 0, "state": 1, "chatInfo": [)" + item + R"(], "sysInfo": []})";
}

TEST_F(HostileContactsTest, MessagesKeepOnlyWhatCouldBeReadAndTheWindowShowsIt) {
  struct Case {
    const char* name;
    Reply reply;
    std::string stored;  // the conversation line's text; empty: nothing stored
  };
  // 1 << 20 characters between quotes, a JSON string of one mebibyte.
  const std::string megabyte = "\"" + std::string(1 << 20, 'x') + "\"";
  // Only the last two cases store a line. In the first, the bidi controls are dropped and the
  // digits stay in order; in the second, each invalid byte becomes one U+FFFD.
  const std::vector<Case> cases = {
      {"id 1e19", JsonReply(ChatReply(1, "infoId", "1e19")), ""},
      {"id 2^63", JsonReply(ChatReply(2, "infoId", "9223372036854775808")), ""},
      {"id -1", JsonReply(ChatReply(3, "infoId", "-1")), ""},
      {"id a text", JsonReply(ChatReply(4, "infoId", R"("4")")), ""},
      {"text an array", JsonReply(ChatReply(5, "infoValue", R"(["你好"])")), ""},
      {"text of a megabyte", JsonReply(ChatReply(6, "infoValue", megabyte)), ""},
      {"list an object", JsonReply(R"({"responseType": 24, "responseState": 0, "state": 1, "chatInfo": {"infoId": 7}})"), ""},
      {"state 1e19", JsonReply(R"({"responseType": 24, "responseState": 0, "state": 1e19, "chatInfo": [], "sysInfo": []})"), ""},
      {"sender 1e19", JsonReply(ChatReply(8, "fromUserId", "1e19")), ""},
      {"a number reversed by bidi controls",
       JsonReply(ChatReply(9, "infoValue", R"("电话138\u202e0000\u202c0001")")),
       "电话13800000001"},
      {"bytes that are not UTF-8", RawReply(ChatReply(10, "infoValue", "\"\xFF\xFE 钢材\"")), kFffd + kFffd + " 钢材"},
  };
  std::vector<std::string> expected;
  // expected grows across the cases because messages accumulate in the store. Each case compares
  // the whole conversation, so a rejected reply that still stored a line would show.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the recorded requests makes each case see exactly its own single "24" request.
    env_->Control("DELETE", "requests");
    Plan("24", c.reply);
    ygz::MessagePoller poller(env_->App(), env_->MainDb(), {});
    poller.Fetch();
    EXPECT_EQ(env_->Requests("24").size(), 1u);
    // The four blanks match the prefix of message lines in the conversation list; the window loop
    // below keeps only lines with that prefix.
    if (!c.stored.empty()) expected.push_back("    " + c.stored);
    std::vector<std::string> texts;
    for (const ygz::ChatMessage& m : ygz::MessageStore(env_->MainDb(), kDemo).Conversation(kWang))
      texts.push_back("    " + m.text);
    EXPECT_EQ(texts, expected);
  }

  // The window shows what was kept; a sender whose id could not be read
  // was left out with its message.
  ygz::ui::MessageWindow window(env_->App(), env_->MainDb(), 0);
  HWND hwnd = window.Create(nullptr);
  ShowWindow(hwnd, SW_SHOW);
  // Only wang remains as a partner. The message whose sender id could not be read was stored
  // neither as a line nor as a partner.
  ASSERT_EQ(window.Partners().size(), 1u);
  window.SelectPartner(kWang);
  HWND list = GetDlgItem(hwnd, IDC_MSG_CONVERSATION);
  std::vector<std::string> lines;
  for (LRESULT i = 0; i < SendMessageW(list, LB_GETCOUNT, 0, 0); ++i) {
    std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)), L'\0');
    SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    if (text.rfind(L"    ", 0) == 0) lines.push_back(ygz::ui::Narrow(text));
  }
  EXPECT_EQ(lines, expected);
}

// A "25" reply of wang's contact card with one member written as `value`.
std::string BookReply(const std::string& member, const std::string& value) {
  // Builds wang's card with every text member empty and an id and mobile equal to the stored row,
  // then WithMember swaps in one member.
  Json::Value item(Json::objectValue);
  item["id"] = 74;
  item["friendId"] = static_cast<Json::Int64>(kWang);
  for (const char* text : {"company", "phone", "fax", "email", "url", "detailAddr", "other"}) item[text] = "";
  item["trueName"] = "王立新";
  item["mobile"] = "13803790002";
  item["nowLocation"] = "4103";
  item["groupId"] = 0;
  return R"({"responseType": 25, "responseState": 0, "state": 1, "addressInfo": [)" +
         ygz::test::WithMember(item.toStyledString(), member, value) + "]}";
}

TEST_F(HostileContactsTest, AnAddressBookThatCannotBeReadKeepsTheStoredContacts) {
  // The first download stores demo's three contacts, which unreadable replies must leave in place.
  ASSERT_TRUE(Download());
  const std::vector<std::string> stored = {"赵经理", "李师傅", "王立新"};
  struct Case {
    const char* name;
    Reply reply;
    std::vector<std::string> names;  // the dialog's rows afterwards
    std::string mobile;              // of the last row
  };
  const std::string megabyte = "\"" + std::string(1 << 20, 'x') + "\"";
  // Up to "list an object", the reply is not used and all three stored rows remain. From "region
  // 1e19" on, the reply is read and replaces the book with its single cleaned card, so wang's
  // mobile still reads 13803790002.
  const std::vector<Case> cases = {
      {"id 1e19", JsonReply(BookReply("id", "1e19")), stored, "13803790002"},
      {"id 2^63", JsonReply(BookReply("id", "9223372036854775808")), stored, "13803790002"},
      {"id -1", JsonReply(BookReply("id", "-1")), stored, "13803790002"},
      {"friend a text", JsonReply(BookReply("friendId", R"("x")")), stored, "13803790002"},
      {"name an array", JsonReply(BookReply("trueName", R"(["王立新"])")), stored, "13803790002"},
      {"name of a megabyte", JsonReply(BookReply("trueName", megabyte)), stored, "13803790002"},
      {"list an object", JsonReply(R"({"responseType": 25, "responseState": 0, "state": 1, "addressInfo": {"id": 74}})"),
       stored, "13803790002"},
      {"region 1e19", JsonReply(BookReply("nowLocation", "1e19")), {"王立新"}, "13803790002"},
      {"a mobile reversed by bidi controls", JsonReply(BookReply("mobile", R"("138\u202e0379\u202c0002")")), {"王立新"},
       "13803790002"},
      {"a name that is not UTF-8", RawReply(BookReply("trueName", "\"王\xC0\xAF\"")), {"王" + kFffd + kFffd}, "13803790002"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Plan("25", c.reply);
    // The result is not checked: the dialog's rows show what was stored.
    Download();
    ygz::ui::AddressBookDialog dialog(env_->App(), env_->MainDb());
    HWND window = dialog.Create(nullptr);
    std::vector<std::string> names;
    for (const ygz::Contact& contact : dialog.Rows()) names.push_back(contact.name);
    EXPECT_EQ(names, c.names);
    ASSERT_EQ(ListView_GetItemCount(GetDlgItem(window, IDC_ADDR_LIST)), static_cast<int>(c.names.size()));
    dialog.SelectRow(static_cast<int>(c.names.size()) - 1);
    EXPECT_EQ(ygz::ui::GetWindowTextUtf8(GetDlgItem(window, IDC_ADDR_MOBILE)), c.mobile);
    // The window is destroyed in each case so that the next dialog is created on its own.
    DestroyWindow(window);
  }
}

}  // namespace
