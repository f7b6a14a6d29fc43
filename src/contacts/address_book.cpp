/*
 * Keeps the logged-in user's contacts in the local AddressBook table and exchanges them with the
 * service. Every statement of AddressBookStore binds the user id, either through Select's leading
 * "UserID = ?" or directly. Requests are JSON objects built on BaseRequest. SendContactRequest
 * turns a reply into a ContactReply, and ApplyContactChange decides from it whether to follow the
 * change locally, report a refusal, or download the whole list again. DownloadAddressBook checks
 * every entry before anything is replaced, so a single bad entry leaves the local rows as they
 * were.
 */
#include "contacts/address_book.h"

#include <algorithm>
#include <charconv>

#include "app/client_version.h"
#include "app/user_session.h"
#include "base/trim.h"
#include "net/operations.h"
#include "net/reply_reader.h"
#include "net/request_client.h"
#include "store/contact_tables.h"

namespace ygz {

namespace {

// The column order here must match the order in which InsertValues yields its values; change the
// two together.
constexpr const char* kInsert =
    "INSERT INTO AddressBook (AddressBookID, FriendID, FriendName, Company, Mobile, Phone, Fax, Email, URL, "
    "NowLocation, DetailAddress, GroupID, Other, UserID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

SqlParams InsertValues(const Contact& c, std::int64_t user) {
  return {c.addressBookId, c.friendId, c.name, c.company, c.mobile, c.phone, c.fax,
          c.email,         c.url,      c.city, c.address, c.groupId, c.other, user};
}

// These are the fields every address-book request starts with: client type, client version,
// request type and the user's name and password.
Json::Value BaseRequest(const UserSessionData& session, std::string_view reqType) {
  Json::Value request(Json::objectValue);
  request[member::kClientType] = "0";
  request[member::kClientVer] = kClientVersion;
  request[member::kReqType] = std::string(reqType);
  request[member::kUserName] = session.userName;
  request[member::kUserPwd] = session.userPwd;
  return request;
}

// The longest text of a downloaded contact that is taken.
constexpr std::size_t kMaxContactText = 4096;
constexpr const char* kContactTexts[] = {"trueName", "company", "mobile", "phone",      "fax",
                                         "email",    "url",     "other",  "detailAddr"};

// Missing, null or a non-negative integer.
bool IdOrAbsent(const ReplyReader& item, std::string_view key) {
  // A null value passes. Any other value must convert to a non-negative 64-bit integer.
  if (item[key].Value().isNull()) return true;
  const std::optional<std::int64_t> id = item.CheckedInt64(key);
  return id && *id >= 0;
}

// "nowLocation" travels as an integer; a missing code as 0.
Json::Value CityCodeValue(const std::string& code) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), value);
  // Only a code made wholly of digits is sent: "110100" gives 110100. A code like "12a" stops
  // before its end, and an out-of-range code fails; both give 0.
  return static_cast<Json::Int64>(error == std::errc() && end == code.data() + code.size() ? value : 0);
}

}  // namespace

// Each \, % and _ is prefixed with a backslash, so 50%_off becomes 50\%\_off and matches literally
// under ESCAPE '\'.
std::string EscapeLike(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    if (c == '\\' || c == '%' || c == '_') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

bool IsEmailValid(std::string_view text) {
  const std::string trimmed = Trim(text);
  // An empty or all-blank field is accepted.
  if (trimmed.empty()) return true;
  const auto at = trimmed.find('@');
  if (at == std::string::npos || at == 0 || trimmed.find('@', at + 1) != std::string::npos) return false;
  const auto dot = trimmed.find('.', at + 1);
  return dot != std::string::npos && dot > at + 1 && dot + 1 < trimmed.size();
}

std::optional<std::vector<Contact>> AddressBookStore::Select(const std::string& condition,
                                                             const std::vector<std::string>& texts,
                                                             const SqlParams& more) const {
  AddressBookTable table;
  // Parameter order must match the condition's placeholders: the user first, then the texts, then
  // more. Search passes its pattern four times, once for each of its four LIKEs.
  SqlParams params{user_};
  for (const std::string& text : texts) params.push_back(text);
  params.insert(params.end(), more.begin(), more.end());
  table.SetFilter(condition, std::move(params));
  // Sorting by rowid gives insertion order, which Replace sets from the downloaded list.
  table.SetSort("rowid");
  if (!table.OpenWithoutRows(path_)) return std::nullopt;
  std::vector<Contact> found;
  const bool read = table.ReadAll([&] {
    found.push_back(Contact{table.AddressBookID, table.FriendID, table.FriendName, table.Company, table.Mobile,
                            table.Phone, table.Fax, table.Email, table.URL, table.NowLocation, table.DetailAddress,
                            table.GroupID, table.Other});
  });
  // A read error discards the partial list instead of returning only some of the rows.
  if (!read) return std::nullopt;
  return found;
}

std::optional<std::vector<Contact>> AddressBookStore::List() const { return Select("UserID = ?", {}); }

std::optional<std::vector<Contact>> AddressBookStore::Search(std::string_view text) const {
  const std::string pattern = "%" + EscapeLike(text) + "%";
  return Select(
      "UserID = ? AND (FriendName LIKE ? ESCAPE '\\' OR Company LIKE ? ESCAPE '\\' OR Mobile LIKE ? ESCAPE '\\' "
      "OR Phone LIKE ? ESCAPE '\\')",
      {pattern, pattern, pattern, pattern});
}

std::optional<Contact> AddressBookStore::Find(std::int64_t addressBookId) const {
  // The first of the user's rows with the id, as in the whole list.
  const auto found = Select("UserID = ? AND AddressBookID = ?", {}, {addressBookId});
  if (!found || found->empty()) return std::nullopt;
  return found->front();
}

bool AddressBookStore::Replace(const std::vector<Contact>& contacts) const {
  AddressBookTable table;
  if (!table.Open(path_)) return false;
  // Deleting and inserting run inside one RunInTransaction call. all_of stops at the first failed
  // insert, which makes the lambda return false.
  return table.RunInTransaction([&] {
    if (!table.ExeSQL("DELETE FROM AddressBook WHERE UserID = ?", {user_})) return false;
    return std::all_of(contacts.begin(), contacts.end(),
                       [&](const Contact& c) { return table.ExeSQL(kInsert, InsertValues(c, user_)); });
  });
}

bool AddressBookStore::Insert(const Contact& contact) const {
  AddressBookTable table;
  // A single statement runs without a transaction; a failed open skips it.
  return table.Open(path_) && table.ExeSQL(kInsert, InsertValues(contact, user_));
}

bool AddressBookStore::Update(const Contact& c) const {
  AddressBookTable table;
  if (!table.Open(path_)) return false;
  return table.RunInTransaction([&] {
    if (!table.ExeSQL("UPDATE AddressBook SET FriendName = ?, Company = ?, Mobile = ?, Phone = ?, Email = ?, URL = ?, "
                      "NowLocation = ?, DetailAddress = ?, Other = ? WHERE AddressBookID = ? AND UserID = ?",
                      {c.name, c.company, c.mobile, c.phone, c.email, c.url, c.city, c.address, c.other,
                       c.addressBookId, user_})) {
      return false;
    }
    // changes() counts the rows touched by the UPDATE just run. An id that is unknown or belongs
    // to another user touches 0 rows and gives false.
    const auto changed = table.QueryScalar("SELECT changes()");
    return changed && SqlValueToInt(*changed) > 0;
  });
}

bool AddressBookStore::Delete(std::int64_t addressBookId) const {
  AddressBookTable table;
  if (!table.Open(path_)) return false;
  return table.RunInTransaction([&] {
    if (!table.ExeSQL("DELETE FROM AddressBook WHERE AddressBookID = ? AND UserID = ?", {addressBookId, user_})) {
      return false;
    }
    // This is the same check as in Update: deleting an unknown id, or another user's id, reports
    // false.
    const auto changed = table.QueryScalar("SELECT changes()");
    return changed && SqlValueToInt(*changed) > 0;
  });
}

ContactReply SendContactRequest(RequestClient& client, const Json::Value& request) {
  Json::Value reply;
  ContactReply result;
  const int sent = client.SendRequest(request, reply);
  // A refusal is an answer too: the service did nothing.
  result.exchanged = sent == 0 || reply.isObject();
  if (sent != 0) return result;
  const ReplyReader read(reply);
  result.state = read.Int("state");
  // An id that cannot be one would be stored as 0 or wrapped: the answer is
  // not an acceptance then.
  const std::optional<std::int64_t> addressId = read.CheckedInt64("addressId");
  // A present addressId that is negative or cannot be converted turns even state 1 into 0. A
  // missing one leaves the state as it is and reports id 0.
  if (read.Has("addressId") && (!addressId || *addressId < 0)) result.state = 0;
  result.addressId = addressId.value_or(0);
  return result;
}

ContactChange ApplyContactChange(RequestClient& client, const UserSessionData& session, const std::string& mainDbPath,
                                 const Json::Value& request,
                                 const std::function<bool(const AddressBookStore& store)>& followLocally,
                                 const std::function<std::string(const std::string& code)>& cityName) {
  const ContactReply reply = SendContactRequest(client, request);
  // Only state 1 lets the local rows follow, through a store built for the session's user.
  if (reply.state == 1) {
    return followLocally(AddressBookStore(mainDbPath, static_cast<std::int64_t>(session.userID)))
               ? ContactChange::Done
               : ContactChange::DoneNotStored;
  }
  // An answer other than 1 means the service did nothing, so the local rows are left alone.
  if (reply.exchanged) return ContactChange::Refused;
  // No answer: the service may have carried it out all the same. Its list decides.
  return DownloadAddressBook(client, session, mainDbPath, cityName) ? ContactChange::Reloaded
                                                                    : ContactChange::Unknown;
}

bool DownloadAddressBook(RequestClient& client, const UserSessionData& session, const std::string& mainDbPath,
                         const std::function<std::string(const std::string& code)>& cityName) {
  Json::Value reply;
  if (client.SendRequest(BaseRequest(session, reqtype::kAddressBook), reply) != 0) return false;
  const ReplyReader read(reply);
  if (read.Int("state") != 1) return false;
  const ReplyReader items = read["addressInfo"];
  // This check runs before any entry is read, so an empty list never clears the table.
  if (items.Size() == 0) return true;  // an empty list keeps the local rows
  std::vector<Contact> contacts;
  // Walking from the last index down to 0 stores the entries in reverse order; for three entries,
  // i takes 2, then 1, then 0.
  for (unsigned i = items.Size(); i-- > 0;) {
    const ReplyReader item = items[i];
    // A contact without a usable id, or with a text no contact has, makes
    // the list one the local rows are not replaced by.
    const std::optional<std::int64_t> id = item.CheckedInt64("id");
    if (!item.IsObject() || !id || *id <= 0 || !IdOrAbsent(item, "friendId") || !IdOrAbsent(item, "groupId")) {
      return false;
    }
    for (const char* key : kContactTexts) {
      // Each text must be absent, null, or a string no longer than kMaxContactText. One failure
      // abandons the whole download.
      if (!item[key].Value().isNull() && !item.CheckedString(key, kMaxContactText)) return false;
    }
    // The region code is text, or a number from a service that writes it so.
    contacts.push_back(Contact{*id, item.Int64("friendId"), item.String("trueName"), item.String("company"),
                               item.String("mobile"), item.String("phone"), item.String("fax"), item.String("email"),
                               item.String("url"), cityName(item.TextOrNumber("nowLocation")),
                               item.String("detailAddr"), item.Int64("groupId"), item.String("other")});
  }
  // The user's table is replaced only after every entry has passed the checks.
  return AddressBookStore(mainDbPath, static_cast<std::int64_t>(session.userID)).Replace(contacts);
}

Json::Value AddContactRequest(const UserSessionData& session, const Contact& c, const std::string& cityCode) {
  Json::Value request = BaseRequest(session, reqtype::kSaveContact);
  // A new contact has no id yet, so both ids are sent as empty strings.
  request["addressId"] = "";
  request["friendId"] = "";
  request["trueName"] = c.name;
  request["company"] = c.company;
  request["mobile"] = c.mobile;
  request["phone"] = c.phone;
  request["fax"] = "";
  request["email"] = c.email;
  request["url"] = c.url;
  request["nowLocation"] = CityCodeValue(cityCode);
  request["nowLocationName"] = c.city;
  request["detailAddr"] = c.address;
  request["other"] = c.other;
  return request;
}

Json::Value ChangeContactRequest(const UserSessionData& session, const Contact& c, const std::string& cityCode) {
  Json::Value request = BaseRequest(session, reqtype::kSaveContact);
  request["addressId"] = static_cast<Json::Int64>(c.addressBookId);
  // A friendId of 0 is sent as an empty string, as when adding; any other value is sent as an
  // integer.
  request["friendId"] = c.friendId == 0 ? Json::Value("") : Json::Value(static_cast<Json::Int64>(c.friendId));
  request["trueName"] = c.name;
  request["company"] = c.company;
  request["mobile"] = c.mobile;
  request["phone"] = c.phone;
  request["email"] = c.email;
  request["URL"] = c.url;
  request["nowLocation"] = CityCodeValue(cityCode);
  request["nowLocationName"] = c.city;
  request["detailAddr"] = c.address;
  request["other"] = c.other;
  return request;
}

Json::Value DeleteContactRequest(const UserSessionData& session, std::int64_t addressBookId) {
  Json::Value request = BaseRequest(session, reqtype::kDeleteContact);
  request["addressId"] = static_cast<Json::Int64>(addressBookId);
  return request;
}

}  // namespace ygz
