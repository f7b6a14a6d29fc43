// The address book: "25" lists a user's contacts, "27" adds one (no
// "addressId") or changes one of the user's own, "28" deletes one of the
// user's own. Nobody reads or touches another user's contacts.
#include <map>
#include <optional>
#include <string>

#include "net/operations.h"
#include "operations.h"
#include "request_values.h"
#include "region_table.h"
#include "seed_data.h"
#include "sqlite_statement.h"
#include "text_rules.h"

namespace ygz::service {
namespace {

constexpr std::size_t kMaxFieldBytes = 400;
// What one account may keep: the whole book always fits one "25" reply of
// bounded size (its text at most kMaxBookBytes, written out of the lock).
constexpr int kMaxContacts = 1000;
constexpr std::int64_t kMaxBookBytes = 512 * 1024;

Json::Value StateReply(std::string_view reqType, int state) {
  Json::Value reply = AcceptReply(reqType);
  reply["state"] = state;
  return reply;
}

// The text members of a contact, each optional ("fax" is not sent with a
// change; the add spells the web address "url", the change "URL").
constexpr const char* kTextFields[] = {"trueName", "company", "mobile", "phone",     "fax",
                                       "email",    "url",     "URL",    "detailAddr", "other"};

struct ContactFields {
  std::int64_t friendId = 0;
  std::map<std::string, std::string, std::less<>> text;
  std::string location;

  const std::string& Text(std::string_view key) const { return text.find(key)->second; }
  std::int64_t Bytes() const {
    std::int64_t bytes = 0;
    for (const auto& entry : text) bytes += static_cast<std::int64_t>(entry.second.size());
    return bytes;
  }
  const std::string& Url() const { return text.find("url")->second.empty() ? Text("URL") : Text("url"); }
};

// The contact a "27" request describes; nothing when a member has the wrong
// type or form (a "friendId" that is no id, a "nowLocation" that is no
// region code, a text member that is not text or holds control
// characters), or when it has no name. Long texts are cut to
// kMaxFieldBytes at a character boundary.
std::optional<ContactFields> ReadContact(const Json::Value& request) {
  ContactFields fields;
  for (const char* key : kTextFields) {
    std::optional<std::string> text = OptionalTextMember(request, key);
    if (!text || HasControlCharacter(*text)) return std::nullopt;
    fields.text.emplace(key, std::string(CutAtCharacter(*text, kMaxFieldBytes)));
  }
  if (fields.Text("trueName").empty()) return std::nullopt;
  const std::optional<std::int64_t> friendId = IdOrEmptyMember(request, "friendId");
  if (!friendId) return std::nullopt;
  fields.friendId = *friendId;
  // The city as a code (an integer, or its text); 0 or "" for none.
  const std::optional<std::int64_t> location = IdOrEmptyMember(request, "nowLocation");
  if (!location) return std::nullopt;
  if (*location != 0) {
    fields.location = std::to_string(*location);
    if (!IsRegionCode(fields.location)) return std::nullopt;
  }
  return fields;
}

// Whether the book stays within its bounds with this contact added (or,
// for a change, in place of contact `replaced`).
bool BookHasRoom(sqlite3* db, std::int64_t owner, const ContactFields& contact, std::int64_t replaced) {
  Statement size(db,
                 "SELECT COUNT(*), COALESCE(SUM(LENGTH(CAST(true_name || company || mobile || phone || fax || email || "
                 "url || detail_addr || other AS BLOB))), 0) FROM contacts WHERE owner_id = ? AND id != ?");
  size.Bind(1, owner).Bind(2, replaced);
  if (!size.Step()) return false;
  return size.Int(0) < kMaxContacts && size.Int(1) + contact.Bytes() <= kMaxBookBytes;
}

bool OwnContact(sqlite3* db, std::int64_t id, std::int64_t owner) {
  Statement select(db, "SELECT 1 FROM contacts WHERE id = ? AND owner_id = ?");
  select.Bind(1, id).Bind(2, owner);
  return select.Step();
}

}  // namespace

bool SeedContacts(sqlite3* db) {
  struct Seed {
    std::int64_t id, owner, friendId;
    const char *name, *company, *mobile, *phone, *email, *location, *address, *other;
  };
  const Seed seeds[] = {
      {74, 10001, 10002, "王立新", "洛阳通达货运部", "13803790002", "0379-63210000", "wang@example.test", "4103",
       "洛阳市西工区中州路8号", "老客户"},
      {75, 10001, 0, "李师傅", "个体车主", "13938000011", "", "", "4101", "郑州市金水区", "9.6米厢车"},
      {76, 10001, 0, "赵经理", "新乡宏达物流", "13700373012", "0373-2020202", "zhao@example.test", "4107",
       "新乡市红旗区", ""},
  };
  for (const Seed& s : seeds) {
    Statement insert(db,
                     "INSERT INTO contacts (id, owner_id, friend_id, true_name, company, mobile, phone, fax, email, "
                     "url, now_location, detail_addr, other, group_id) VALUES (?, ?, ?, ?, ?, ?, ?, '', ?, '', ?, ?, "
                     "?, 1)");
    insert.Bind(1, s.id).Bind(2, s.owner).Bind(3, s.friendId).Bind(4, s.name).Bind(5, s.company).Bind(6, s.mobile);
    insert.Bind(7, s.phone).Bind(8, s.email).Bind(9, s.location).Bind(10, s.address).Bind(11, s.other);
    if (!insert.Run()) return false;
  }
  return true;
}

Json::Value DownloadContacts(ServiceState& state, const Account& account, const Json::Value&) {
  Statement select(state.db.Handle(),
                   "SELECT id, friend_id, true_name, company, mobile, phone, fax, email, url, now_location, "
                   "detail_addr, other, group_id FROM contacts WHERE owner_id = ? ORDER BY id LIMIT ?");
  select.Bind(1, account.userID).Bind(2, kMaxContacts);
  Json::Value list(Json::arrayValue);
  while (select.Step()) {
    Json::Value item(Json::objectValue);
    item["id"] = static_cast<Json::Int64>(select.Int(0));
    item["friendId"] = static_cast<Json::Int64>(select.Int(1));
    const char* const texts[] = {"trueName", "company", "mobile",    "phone",      "fax",
                                 "email",    "url",     "nowLocation", "detailAddr", "other"};
    for (int i = 0; i < 10; ++i) item[texts[i]] = select.Text(2 + i);
    item["groupId"] = static_cast<Json::Int64>(select.Int(12));
    list.append(item);
  }
  Json::Value reply = StateReply(reqtype::kAddressBook, 1);
  reply["addressInfo"] = list;
  return reply;
}

Json::Value SaveContact(ServiceState& state, const Account& account, const Json::Value& request) {
  sqlite3* db = state.db.Handle();
  const std::optional<std::int64_t> id = IdOrEmptyMember(request, "addressId");
  const std::optional<ContactFields> contact = ReadContact(request);
  if (!id || !contact) return StateReply(reqtype::kSaveContact, 0);
  const ContactFields& c = *contact;
  if (*id == 0) {
    if (!BookHasRoom(db, account.userID, c, 0)) return StateReply(reqtype::kSaveContact, 0);
    Statement insert(db,
                     "INSERT INTO contacts (owner_id, friend_id, true_name, company, mobile, phone, fax, email, url, "
                     "now_location, detail_addr, other, group_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)");
    insert.Bind(1, account.userID).Bind(2, c.friendId).Bind(3, c.Text("trueName")).Bind(4, c.Text("company"));
    insert.Bind(5, c.Text("mobile")).Bind(6, c.Text("phone")).Bind(7, c.Text("fax"));
    insert.Bind(8, c.Text("email")).Bind(9, c.Url()).Bind(10, c.location);
    insert.Bind(11, c.Text("detailAddr")).Bind(12, c.Text("other"));
    if (!insert.Run()) return StateReply(reqtype::kSaveContact, 0);
    Json::Value reply = StateReply(reqtype::kSaveContact, 1);
    reply["addressId"] = static_cast<Json::Int64>(sqlite3_last_insert_rowid(db));
    return reply;
  }
  if (!OwnContact(db, *id, account.userID) || !BookHasRoom(db, account.userID, c, *id))
    return StateReply(reqtype::kSaveContact, 0);
  Statement update(db,
                   "UPDATE contacts SET true_name = ?, company = ?, mobile = ?, phone = ?, email = ?, url = ?, "
                   "now_location = ?, detail_addr = ?, other = ? WHERE id = ? AND owner_id = ?");
  update.Bind(1, c.Text("trueName")).Bind(2, c.Text("company")).Bind(3, c.Text("mobile"));
  update.Bind(4, c.Text("phone")).Bind(5, c.Text("email")).Bind(6, c.Url()).Bind(7, c.location);
  update.Bind(8, c.Text("detailAddr")).Bind(9, c.Text("other")).Bind(10, *id).Bind(11, account.userID);
  return StateReply(reqtype::kSaveContact, update.Run() ? 1 : 0);
}

Json::Value DeleteContact(ServiceState& state, const Account& account, const Json::Value& request) {
  sqlite3* db = state.db.Handle();
  const std::optional<std::int64_t> id = IntegerMember(request, "addressId");
  if (!id || !OwnContact(db, *id, account.userID)) return StateReply(reqtype::kDeleteContact, 0);
  Statement remove(db, "DELETE FROM contacts WHERE id = ? AND owner_id = ?");
  remove.Bind(1, *id).Bind(2, account.userID);
  return StateReply(reqtype::kDeleteContact, remove.Run() ? 1 : 0);
}

}  // namespace ygz::service
