/*
 * Reads and writes the current user's rows of the Favorites table, opening a fresh FavoritesTable
 * on the stored path for each call. Keep looks the id up through Find first, so one listing is
 * stored once per user. List, Find and Delete filter on the user id as well as on the listing id.
 */
#include "detail/favorites_store.h"

#include "detail/listing_detail.h"
#include "store/listing_tables.h"

namespace ygz {
namespace {

// Columns map in the order of Favorite's fields: ID, msgcontent, addtime, contact, Phone.
Favorite FromRow(const FavoritesTable& row) {
  return {row.ID, row.msgcontent, row.addtime, row.contact, row.Phone};
}

}  // namespace

FavoritesStore::KeepResult FavoritesStore::Keep(const ListingRecord& listing) const {
  const std::string id = ListingIdText(listing);
  if (Find(id)) return KeepResult::AlreadyKept;
  FavoritesTable table;
  if (!table.Open(path_)) return KeepResult::Failed;
  // The phone is bound twice, to mobile and to Phone, and company is a literal, so ten values fill
  // eleven columns.
  const bool inserted = table.ExeSQL(
      "INSERT INTO [Favorites] (ID, msgType, startCity, endCity, msgcontent, addtime, userid, contact, mobile, "
      "company, Phone) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'company', ?)",
      {id, static_cast<std::int64_t>(listing.msgType), listing.startCity, listing.endCity, listing.content,
       listing.addTime, user_, listing.contact, listing.phone, listing.phone});
  return inserted ? KeepResult::Kept : KeepResult::Failed;
}

std::optional<std::vector<Favorite>> FavoritesStore::List() const {
  FavoritesTable table;
  table.SetFilter("userid = ?", {user_});
  // The column is text in the template: order by the number it holds.
  table.SetSort("CAST(addtime AS REAL) DESC");
  if (!table.OpenWithoutRows(path_)) return std::nullopt;
  std::vector<Favorite> rows;
  // A read that fails partway discards the rows already collected.
  if (!table.ReadAll([&] { rows.push_back(FromRow(table)); })) return std::nullopt;
  return rows;
}

std::optional<Favorite> FavoritesStore::Find(const std::string& id) const {
  FavoritesTable table;
  table.SetFilter("ID = ? AND userid = ?", {id, user_});
  // An empty result and an open failure both give nothing.
  if (!table.Open(path_) || table.IsEOF()) return std::nullopt;
  return FromRow(table);
}

bool FavoritesStore::Delete(const std::vector<std::string>& ids) const {
  FavoritesTable table;
  if (!table.Open(path_)) return false;
  // The first failed delete ends the loop with false, and RunInTransaction's result is what the
  // caller gets.
  return table.RunInTransaction([&] {
    for (const std::string& id : ids) {
      if (!table.ExeSQL("DELETE FROM [Favorites] WHERE ID = ? AND userid = ?", {id, user_})) return false;
    }
    return true;
  });
}

}  // namespace ygz
