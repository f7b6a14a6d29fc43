/*
 * Constructors bind each settings table's columns to its members in field order, from index 0 up
 * to one below GetFieldCount. A member's C++ type decides whether its column is read as text or
 * integer. The bound names are the column names the schema check compares with, so a changed
 * spelling would no longer match the existing column.
 */
#include "store/settings_tables.h"

namespace ygz {

SystemSetTable::SystemSetTable() {
  BindField(0, "Id", &Id);
  BindField(1, "FrmFont", &FrmFont);
  BindField(2, "FrmFontSize", &FrmFontSize);
  BindField(3, "FrmFontColor", &FrmFontColor);
  BindField(4, "FrmBackColor", &FrmBackColor);
  BindField(5, "KeyWords", &KeyWords);
  BindField(6, "KeyWordFontColor", &KeyWordFontColor);
  BindField(7, "KeyWordFont", &KeyWordFont);
  // Indexes 7 and 8 come before SearchWord at 9, the same order as the members in the class.
  BindField(8, "KeyWordFontSize", &KeyWordFontSize);
  BindField(9, "SearchWord", &SearchWord);
  BindField(10, "SearchWordFontColor", &SearchWordFontColor);
  BindField(11, "TelFontColor", &TelFontColor);
  BindField(12, "TelFont", &TelFont);
  BindField(13, "TelFontSize", &TelFontSize);
  BindField(14, "regionalFontColor", &regionalFontColor);
  BindField(15, "regionalFont", &regionalFont);
  BindField(16, "regionalFontSize", &regionalFontSize);
  BindField(17, "releaseInfoVoiceprompts", &releaseInfoVoiceprompts);
  BindField(18, "QryInfoVoiceprompts", &QryInfoVoiceprompts);
  BindField(19, "SkinFileName", &SkinFileName);
  BindField(20, "Checkcontacter1", &Checkcontacter1);
  BindField(21, "Checkcontacter2", &Checkcontacter2);
  BindField(22, "Checkphone1", &Checkphone1);
  BindField(23, "Checkphone2", &Checkphone2);
  BindField(24, "Checkphone3", &Checkphone3);
  BindField(25, "Checkphone4", &Checkphone4);
  BindField(26, "CheckisAutoRelease", &CheckisAutoRelease);
  BindField(27, "CheckAutoReleaseTime", &CheckAutoReleaseTime);
  BindField(28, "CheckAutoReleaseCount", &CheckAutoReleaseCount);
  BindField(29, "GroupID", &GroupID);
  BindField(30, "CityVersion", &CityVersion);
  BindField(31, "DatabaseVersion", &DatabaseVersion);
  BindField(32, "SoftwareUpgradeVersion", &SoftwareUpgradeVersion);
  BindField(33, "SoftwareUpgradePath", &SoftwareUpgradePath);
  BindField(34, "Editphone4", &Editphone4);
  BindField(35, "myzzhclr", &myzzhclr);
  BindField(36, "TreeStyle", &TreeStyle);
  // Index 37 is the last of the 38 fields GetFieldCount reports.
  BindField(37, "IsNotFoldRepeat", &IsNotFoldRepeat);
}

UsersTable::UsersTable() {
  BindField(0, "id", &id);
  BindField(1, "LoginName", &LoginName);
  BindField(2, "LoginPass", &LoginPass);
  // IsNotRememberPass here and IsNotRemberUser at 14 are two different columns, each kept as
  // spelled.
  BindField(3, "IsNotRememberPass", &IsNotRememberPass);
  BindField(4, "IsNotAutoLogin", &IsNotAutoLogin);
  BindField(5, "isBootStart", &isBootStart);
  BindField(6, "IdentityCard", &IdentityCard);
  BindField(7, "CompanyName", &CompanyName);
  BindField(8, "LoginMobel", &LoginMobel);
  BindField(9, "CompanyTelphone2", &CompanyTelphone2);
  BindField(10, "CompanyTelphone3", &CompanyTelphone3);
  // CompanyArea is the one company field bound as an integer.
  BindField(11, "CompanyArea", &CompanyArea);
  BindField(12, "CompanyAddress", &CompanyAddress);
  BindField(13, "LinkMan", &LinkMan);
  BindField(14, "IsNotRemberUser", &IsNotRemberUser);
}

// Fields run id, sort, isUse, name, isMainmenu. The preset tool inserts list their columns by
// name, so this order need not match theirs.
ToolsSetTable::ToolsSetTable() {
  BindField(0, "id", &id);
  BindField(1, "sort", &sort);
  BindField(2, "isUse", &isUse);
  BindField(3, "name", &name);
  BindField(4, "isMainmenu", &isMainmenu);
}

}  // namespace ygz
