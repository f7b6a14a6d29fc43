#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <json/value.h>

#include "store/sql_value.h"

namespace ygz {

class RequestClient;
struct UserSessionData;

// One contact of the address book; texts UTF-8.
struct Contact {
  std::int64_t addressBookId = 0;
  std::int64_t friendId = 0;
  std::string name;
  std::string company;
  std::string mobile;
  std::string phone;
  std::string fax;
  std::string email;
  std::string url;
  std::string city;  // the city's name
  std::string address;
  std::int64_t groupId = 0;
  std::string other;
};

// The logged-in user's rows of the AddressBook table. Every statement is
// limited to that user's rows and binds its values (searches escape % and _).
class AddressBookStore {
 public:
  AddressBookStore(std::string mainDbPath, std::int64_t userId) : path_(std::move(mainDbPath)), user_(userId) {}

  // In table order; nothing when the table cannot be opened.
  std::optional<std::vector<Contact>> List() const;
  // Rows whose name, company, mobile or phone contains the text.
  std::optional<std::vector<Contact>> Search(std::string_view text) const;
  std::optional<Contact> Find(std::int64_t addressBookId) const;
  // Replaces all the user's rows in one transaction (in the given order).
  [[nodiscard]] bool Replace(const std::vector<Contact>& contacts) const;
  [[nodiscard]] bool Insert(const Contact& contact) const;
  // True only when one of the user's rows was changed / deleted.
  [[nodiscard]] bool Update(const Contact& contact) const;
  [[nodiscard]] bool Delete(std::int64_t addressBookId) const;

 private:
  // The user's rows matching the condition: its first value is the user,
  // then the texts, then more.
  std::optional<std::vector<Contact>> Select(const std::string& condition, const std::vector<std::string>& texts,
                                             const SqlParams& more = {}) const;

  std::string path_;
  std::int64_t user_;
};

// "25": downloads the user's contacts and, when the service lists any,
// replaces the local rows with them (the service's last entry first). The
// city code of each entry is turned into its name by cityName. False when
// the download failed (the local rows stay).
bool DownloadAddressBook(RequestClient& client, const UserSessionData& session, const std::string& mainDbPath,
                         const std::function<std::string(const std::string& code)>& cityName);

// The requests of the address book ("27" add and change, "28" delete).
Json::Value AddContactRequest(const UserSessionData& session, const Contact& contact, const std::string& cityCode);
Json::Value ChangeContactRequest(const UserSessionData& session, const Contact& contact, const std::string& cityCode);
Json::Value DeleteContactRequest(const UserSessionData& session, std::int64_t addressBookId);

// What the service answered to one of those requests.
struct ContactReply {
  bool exchanged = false;  // false: no reply (the service could not be reached)
  int state = 0;           // 1: done
  std::int64_t addressId = 0;
};
ContactReply SendContactRequest(RequestClient& client, const Json::Value& request);

// A contact added at the service, and whether its local row followed.
enum class ContactAdded { Added, AddedNotStored, Failed };

// A change or deletion ("27" with an id, "28") and what became of it.
enum class ContactChange {
  Done,           // the service and the local rows changed
  DoneNotStored,  // the service changed; the local rows could not follow
  Refused,        // the service answered no: nothing changed
  Reloaded,       // no answer: the local rows were read again from the service
  Unknown,        // no answer, and the service could not be asked again
};
// Sends the request; when the service did it, followLocally changes the
// user's rows. Without an answer the service's list is downloaded, so the
// local rows show what it did.
ContactChange ApplyContactChange(RequestClient& client, const UserSessionData& session, const std::string& mainDbPath,
                                 const Json::Value& request,
                                 const std::function<bool(const AddressBookStore& store)>& followLocally,
                                 const std::function<std::string(const std::string& code)>& cityName);

// An e-mail address as the dialogs accept it: empty (after trimming), or
// one "@" with text before it and a "." after it that is not the last character.
bool IsEmailValid(std::string_view text);

// For LIKE ... ESCAPE '\': the text with \, % and _ escaped.
std::string EscapeLike(std::string_view text);

}  // namespace ygz
