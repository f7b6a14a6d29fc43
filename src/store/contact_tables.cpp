/*
 * Binds the members of the address book, local contact and contact group tables to their columns,
 * so LocalStore can load rows into them and write them back.
 */
#include "store/contact_tables.h"

namespace ygz {

AddressBookTable::AddressBookTable() {
  // Bind ignores an index at or past GetFieldCount(), so a column added here needs the count in
  // the header raised too.
  BindField(0, "AddressBookID", &AddressBookID);
  BindField(1, "FriendID", &FriendID);
  BindField(2, "FriendName", &FriendName);
  BindField(3, "Company", &Company);
  BindField(4, "Mobile", &Mobile);
  BindField(5, "Phone", &Phone);
  BindField(6, "Fax", &Fax);
  BindField(7, "Email", &Email);
  BindField(8, "URL", &URL);
  BindField(9, "NowLocation", &NowLocation);
  BindField(10, "DetailAddress", &DetailAddress);
  BindField(11, "GroupID", &GroupID);
  BindField(12, "Other", &Other);
  BindField(13, "UserID", &UserID);
  BindField(14, "CType", &CType);
  // A row selection reads one contact by its id; also in the template.
  DeclareIndex("AddressBook_ID", "AddressBookID, UserID");
}

AddressTable::AddressTable() {
  BindField(0, "ID", &ID);
  BindField(1, "GroupID", &GroupID);
  BindField(2, "Userid", &Userid);
  BindField(3, "Contact", &Contact);
  BindField(4, "company", &company);
  BindField(5, "Mobile", &Mobile);
  BindField(6, "Duty", &Duty);
  BindField(7, "Phone", &Phone);
  BindField(8, "Fax", &Fax);
  BindField(9, "Email", &Email);
  BindField(10, "Url", &Url);
  BindField(11, "Address", &Address);
  BindField(12, "Other", &Other);
  BindField(13, "qq", &qq);
  BindField(14, "birthday", &birthday);
  BindField(15, "favorite", &favorite);
}

AddressGroupTable::AddressGroupTable() {
  // With as many table columns as fields, Update inserts by position, so these indexes must follow
  // the table's column order.
  BindField(0, "GroupID", &GroupID);
  BindField(1, "GroupName", &GroupName);
}

}  // namespace ygz
