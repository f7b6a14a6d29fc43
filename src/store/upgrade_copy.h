#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/local_store.h"
#include "store/sqlite_db.h"

namespace ygz {

// Column lists of the upgrade copy, used verbatim in SQL (code, never input).
inline constexpr std::string_view kFavoritesCopyColumns =
    "id,msgType,startCity,endCity,msgContent,addtime,userid,contact,mobile,company,Phone";
inline constexpr std::string_view kSearchHistoryCopyColumns = "Id,startCity,endCity,keyWords,Sort";
// Columns of SearchHistory copied too when the old file has them: the date
// a condition was saved, its start codes and whether it is watched.
inline constexpr std::string_view kSearchHistoryLaterColumns[] = {"addtime", "startCode", "Alert"};
inline constexpr std::string_view kSystemSetCopyColumns =
    "FrmFont,FrmFontSize,FrmFontColor,FrmBackColor,KeyWords,KeyWordFontColor,KeyWordFont,KeyWordFontSize,"
    "TelFontColor,TelFont,TelFontSize,regionalFontColor,regionalFont,regionalFontSize,releaseInfoVoiceprompts,"
    "QryInfoVoiceprompts,SkinFileName,Checkcontacter1,Checkcontacter2,CheckisAutoRelease,CheckAutoReleaseTime,"
    "CheckAutoReleaseCount,GroupID,CityVersion,DatabaseVersion,SoftwareUpgradeVersion,SoftwareUpgradePath";
inline constexpr std::string_view kHistoryCopyColumns =
    "ID,MsgType,releaseType,startCity,endCity,goodsLC,goodsHPLX,goodsHSL,goodsDW,goodsCSL,goodsCC,goodsCX,"
    "goodsCYXX,carCC,carCLLX,carCSL,carHSL,[carHWDW ],carHWLX,[carCYXX ],Content,AddTime,Userid,InfoId,"
    "Contact1,Contact2,Phone1,Phone2,Phone3,Phone4,isAutoRelease,AutoReleaseTime,AutoReleaseCount,DealState";
inline constexpr std::string_view kUsersCopyColumns =
    "LoginName,LoginPass,IsNotRememberPass,IsNotAutoLogin,isBootStart,IdentityCard,CompanyName,LoginMobel,"
    "CompanyTelphone2,CompanyTelphone3,CompanyArea,CompanyAddress,LinkMan,IsNotRemberUser";

// The column list split at its commas.
std::vector<std::string> SplitColumns(std::string_view columns);

// "INSERT INTO [table](columns) VALUES(?,...)" with one parameter per column.
std::string BuildInsert(std::string_view table, std::string_view columns);
// "UPDATE [table] SET c1=?,c2=?..." and " WHERE condition" when one is given.
std::string BuildUpdate(std::string_view table, std::string_view columns, std::string_view condition = {});

// Copies every row of the columns from the old database into the table
// object's table in the database at mainPath, in one transaction. Values are
// bound with their own type, so texts with quotes and semicolons arrive
// byte for byte. No rows: success without touching the new database.
[[nodiscard]] bool CopyRowsByInsert(SqliteDb& old, LocalStore& table, const std::string& mainPath, std::string_view columns);
// Copies the old table's first row over every row of the new table (which
// holds one).
[[nodiscard]] bool CopyRowByUpdate(SqliteDb& old, LocalStore& table, const std::string& mainPath, std::string_view columns);

}  // namespace ygz
