#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/local_store.h"

// The address book, local contacts and their groups (main database).
namespace ygz {

// The address book as downloaded from the service; reports exactly its 15 columns.
class AddressBookTable : public LocalStore {
 public:
  AddressBookTable();
  std::string_view GetTableName() const override { return "AddressBook"; }
  int GetFieldCount() const override { return 15; }

  std::int64_t AddressBookID = 0;
  std::int64_t FriendID = 0;
  std::string FriendName;
  std::string Company;
  std::string Mobile;
  std::string Phone;
  std::string Fax;
  std::string Email;
  std::string URL;
  std::string NowLocation;
  std::string DetailAddress;
  std::int64_t GroupID = 0;
  std::string Other;
  std::int64_t UserID = 0;
  std::string CType;
};

// Local contacts.
class AddressTable : public LocalStore {
 public:
  AddressTable();
  std::string_view GetTableName() const override { return "t_address"; }
  int GetFieldCount() const override { return 16; }

  std::int64_t ID = 0;
  std::int64_t GroupID = 0;
  std::int64_t Userid = 0;
  std::string Contact;
  std::string company;
  std::string Mobile;
  std::string Duty;
  std::string Phone;
  std::string Fax;
  std::string Email;
  std::string Url;
  std::string Address;
  std::string Other;
  std::string qq;
  std::string birthday;
  std::string favorite;
};

// Contact groups; written with AddNew and Update (field order equals column order).
class AddressGroupTable : public LocalStore {
 public:
  AddressGroupTable();
  std::string_view GetTableName() const override { return "t_addressGroup"; }
  int GetFieldCount() const override { return 2; }

  std::int64_t GroupID = 0;
  std::string GroupName;
};

}  // namespace ygz
