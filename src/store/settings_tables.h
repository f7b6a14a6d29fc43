#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/local_store.h"

// Settings, the remembered login and the tool-bar buttons (main database).
namespace ygz {

// The one row of display, keyword, sound and publishing settings (Id 1). KeyWordFont and
// KeyWordFontSize are bound before SearchWord and SearchWordFontColor.
class SystemSetTable : public LocalStore {
 public:
  SystemSetTable();
  std::string_view GetTableName() const override { return "SystemSet"; }
  int GetFieldCount() const override { return 38; }

  std::int64_t Id = 0;
  std::string FrmFont;
  std::int64_t FrmFontSize = 0;
  std::string FrmFontColor;
  std::string FrmBackColor;
  std::string KeyWords;
  std::string KeyWordFontColor;
  std::string KeyWordFont;
  std::int64_t KeyWordFontSize = 0;
  std::string SearchWord;
  std::string SearchWordFontColor;
  std::string TelFontColor;
  std::string TelFont;
  std::int64_t TelFontSize = 0;
  std::string regionalFontColor;
  std::string regionalFont;
  std::int64_t regionalFontSize = 0;
  std::string releaseInfoVoiceprompts;
  std::string QryInfoVoiceprompts;
  std::string SkinFileName;
  std::int64_t Checkcontacter1 = 0;
  std::int64_t Checkcontacter2 = 0;
  std::int64_t Checkphone1 = 0;
  std::int64_t Checkphone2 = 0;
  std::int64_t Checkphone3 = 0;
  std::int64_t Checkphone4 = 0;
  std::int64_t CheckisAutoRelease = 0;
  std::int64_t CheckAutoReleaseTime = 0;
  std::int64_t CheckAutoReleaseCount = 0;
  std::int64_t GroupID = 0;
  std::int64_t CityVersion = 0;
  std::string DatabaseVersion;
  std::string SoftwareUpgradeVersion;
  std::string SoftwareUpgradePath;
  std::string Editphone4;
  std::string myzzhclr;
  std::int64_t TreeStyle = 0;
  std::int64_t IsNotFoldRepeat = 0;  // 1: every re-post of a load in a row of its own
};

// The remembered login and its flags (at most one row, no key). LoginPass holds the enciphered,
// Base64-encoded password.
class UsersTable : public LocalStore {
 public:
  UsersTable();
  std::string_view GetTableName() const override { return "Users"; }
  int GetFieldCount() const override { return 15; }

  std::int64_t id = 0;
  std::string LoginName;
  std::string LoginPass;
  std::int64_t IsNotRememberPass = 0;
  std::int64_t IsNotAutoLogin = 0;
  std::int64_t isBootStart = 0;
  std::string IdentityCard;
  std::string CompanyName;
  std::string LoginMobel;
  std::string CompanyTelphone2;
  std::string CompanyTelphone3;
  std::int64_t CompanyArea = 0;
  std::string CompanyAddress;
  std::string LinkMan;
  std::int64_t IsNotRemberUser = 0;
};

// One row per tool or view button of the main window.
class ToolsSetTable : public LocalStore {
 public:
  ToolsSetTable();
  std::string_view GetTableName() const override { return "ToolsSet"; }
  int GetFieldCount() const override { return 5; }

  std::int64_t id = 0;
  std::int64_t sort = 0;
  std::int64_t isUse = 0;
  std::string name;
  std::int64_t isMainmenu = 0;
};

}  // namespace ygz
