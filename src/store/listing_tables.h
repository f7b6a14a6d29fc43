#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/local_store.h"

// Searches, favourites, drafts, the publishing history and the live-feed cache.
namespace ygz {

// Recent searches (Sort 1 or more) and saved search conditions (Sort 0)
// (main database). startCode, which the first open adds, keeps the region
// codes of a saved condition's start cities beside their names.
class SearchHistoryTable : public LocalStore {
 public:
  SearchHistoryTable();
  std::string_view GetTableName() const override { return "SearchHistory"; }
  int GetFieldCount() const override { return 7; }

  std::int64_t Id = 0;
  std::string startCity;
  std::string endCity;
  std::string KeyWords;
  std::int64_t Sort = 0;
  std::string addtime;
  std::string startCode;
};

// Favourite listings (main database).
class FavoritesTable : public LocalStore {
 public:
  FavoritesTable();
  std::string_view GetTableName() const override { return "Favorites"; }
  int GetFieldCount() const override { return 11; }

  std::string ID;
  std::int64_t msgType = 0;
  std::string startCity;
  std::string endCity;
  std::string msgcontent;
  double addtime = 0.0;
  std::string userid;
  std::string contact;
  std::string mobile;
  std::string company;
  std::string Phone;
};

// Listings written while offline (main database). userid is the writer's
// user id; the first open adds the column to older files, whose rows then
// belong to no one.
class DraftboxTable : public LocalStore {
 public:
  DraftboxTable();
  std::string_view GetTableName() const override { return "Draftbox"; }
  int GetFieldCount() const override { return 19; }

  std::int64_t id = 0;
  std::int64_t fabufangsi = 0;
  std::string fromplace;
  std::string toplace;
  std::string content;
  std::string fbdatatime;
  std::string cargotype;
  std::int64_t isRetran = 0;
  std::int64_t retraninterval = 0;
  std::int64_t retrantime = 0;
  std::string contactperson;
  std::string contactcompany;
  std::string tel;
  std::string tel1;
  std::string tel2;
  std::string tel3;
  std::string divide;
  std::string fabuno;
  std::int64_t userid = 0;
};

// The user's published listings (main database). The template's columns "carHWDW " and "carCYXX " end
// in a blank; this class binds carHWDW and carCYXX without it, which the first open adds at the end of
// the table (36 columns).
class HistoryTable : public LocalStore {
 public:
  HistoryTable();
  std::string_view GetTableName() const override { return "t_history"; }
  int GetFieldCount() const override { return 34; }

  std::int64_t ID = 0;
  std::int64_t MsgType = 0;
  std::int64_t releaseType = 0;
  std::string startCity;
  std::string endCity;
  std::string goodsLC;
  std::string goodsHPLX;
  std::string goodsHSL;
  std::string goodsDW;
  std::string goodsCSL;
  std::string goodsCC;
  std::string goodsCX;
  std::string goodsCYXX;
  std::string carCC;
  std::string carCLLX;
  std::string carCSL;
  std::string carHSL;
  std::string carHWDW;
  std::string carHWLX;
  std::string carCYXX;
  std::string Content;
  std::string AddTime;
  std::int64_t Userid = 0;
  std::int64_t InfoId = 0;
  std::string Contact1;
  std::string Contact2;
  std::string Phone1;
  std::string Phone2;
  std::string Phone3;
  std::string Phone4;
  std::int64_t isAutoRelease = 0;
  std::int64_t AutoReleaseTime = 0;
  std::int64_t AutoReleaseCount = 0;
  std::int64_t DealState = 0;
};

// The live-feed cache (second database, "ygz1.db3"). addTime is milliseconds since 1970.
class AllInfoTable : public LocalStore {
 public:
  AllInfoTable();
  std::string_view GetTableName() const override { return "T_ALLINFO"; }
  int GetFieldCount() const override { return 11; }

  std::int64_t ID = 0;
  std::int64_t userID = 0;
  std::int64_t msgType = 0;
  std::string startCity;
  std::string endCity;
  std::string contact;
  std::string phone;
  std::string content;
  std::int64_t state = 0;
  std::int64_t userLevel = 0;
  double addTime = 0.0;
};

}  // namespace ygz
