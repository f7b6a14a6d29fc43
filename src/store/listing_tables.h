#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/draft_row.h"
#include "store/history_row.h"
#include "store/local_store.h"

// Searches, favourites, drafts, the publishing history and the live-feed cache.
namespace ygz {

// Recent searches (Sort 1 or more) and saved search conditions (Sort 0)
// (main database). startCode, which the first open adds, keeps the region
// codes of a saved condition's start cities beside their names, and Alert
// (1: the condition is watched for new loads while the program runs).
class SearchHistoryTable : public LocalStore {
 public:
  SearchHistoryTable();
  std::string_view GetTableName() const override { return "SearchHistory"; }
  int GetFieldCount() const override { return 8; }

  std::int64_t Id = 0;
  std::string startCity;
  std::string endCity;
  std::string KeyWords;
  std::int64_t Sort = 0;
  std::string addtime;
  std::string startCode;
  std::int64_t Alert = 0;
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
class DraftboxTable : public LocalStore, public DraftRow {
 public:
  DraftboxTable();
  std::string_view GetTableName() const override { return "Draftbox"; }
  int GetFieldCount() const override { return 19; }

  std::int64_t id = 0;
  std::int64_t userid = 0;
};

// The user's published listings (main database), bound to the members of
// HistoryRow. The template's columns "carHWDW " and "carCYXX " end in a
// blank; this class binds carHWDW and carCYXX without it, which the first
// open adds at the end of the table (36 columns).
class HistoryTable : public LocalStore, public HistoryRow {
 public:
  HistoryTable();
  std::string_view GetTableName() const override { return "t_history"; }
  int GetFieldCount() const override { return 34; }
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
