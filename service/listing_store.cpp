/*
 * Reads and writes listings and deal events in SQLite through Statement objects. FilterSql turns a
 * FeedFilter into a WHERE fragment of ? placeholders, and BindFilter fills those placeholders in
 * the same order: minId, codes, msgType, then three per keyword. The two must change together.
 * Each query then binds its own values before or after the filter values, following where its
 * placeholders sit in the SQL text. Deletion only sets a flag, and most reads skip deleted rows
 * with deleted = 0.
 */
#include "listing_store.h"

#include <algorithm>

#include "sqlite_statement.h"

namespace ygz::service {
namespace {

// The column order must match the positions ReadListing reads, 0 through 12.
constexpr const char* kColumns =
    "id, user_id, msg_type, start_code, start_city, end_city, contact, phone, content, state, user_level, add_time, "
    "origin_id";

Listing ReadListing(const Statement& row) {
  Listing listing;
  listing.id = row.Int(0);
  listing.userID = row.Int(1);
  listing.msgType = static_cast<int>(row.Int(2));
  listing.startCode = row.Text(3);
  listing.startCity = row.Text(4);
  listing.endCity = row.Text(5);
  listing.contact = row.Text(6);
  listing.phone = row.Text(7);
  listing.content = row.Text(8);
  listing.state = static_cast<int>(row.Int(9));
  listing.userLevel = static_cast<int>(row.Int(10));
  listing.addTime = row.Int(11);
  listing.originId = row.Int(12);
  return listing;
}

// Binds the filter's values from parameter `first` on; returns the next index.
int BindFilter(Statement& statement, const FeedFilter& filter, int first) {
  // Parameter order must follow the text FilterSql writes, or values land on the wrong
  // placeholders.
  int index = first;
  if (filter.minId > 0) statement.Bind(index++, filter.minId);
  for (const std::string& code : filter.codes) statement.Bind(index++, code);
  if (filter.msgType != 0) statement.Bind(index++, filter.msgType);
  for (const std::string& keyword : filter.keywords) {
    // One value for each of the content, start_city and end_city instr() tests that FilterSql
    // writes per keyword.
    for (int column = 0; column < 3; ++column) statement.Bind(index++, keyword);
  }
  return index;
}

}  // namespace

std::string ListingStore::FilterSql(const FeedFilter& filter) const {
  // "id > ?" comes first because BindFilter binds minId first. For example, codes {"44","45"} with
  // msgType 1 give "deleted = 0 AND (start_code LIKE ? || '%' OR start_code LIKE ? || '%') AND
  // msg_type = ?".
  std::string sql = filter.minId > 0 ? "id > ? AND deleted = 0" : "deleted = 0";
  if (!filter.codes.empty()) {
    sql += " AND (";
    for (std::size_t i = 0; i < filter.codes.size(); ++i) {
      if (i) sql += " OR ";
      // Codes are checked to be decimal digits, so they hold no LIKE wildcards.
      sql += "start_code LIKE ? || '%'";
    }
    sql += ")";
  }
  if (filter.msgType != 0) sql += " AND msg_type = ?";
  if (!filter.keywords.empty()) {
    sql += " AND (";
    for (std::size_t i = 0; i < filter.keywords.size(); ++i) {
      if (i) sql += " OR ";
      // The per-keyword tests sit inside the parentheses opened above, so a match on any keyword
      // in any of the three columns is enough.
      sql += "instr(content, ?) > 0 OR instr(start_city, ?) > 0 OR instr(end_city, ?) > 0";
    }
    sql += ")";
  }
  return sql;
}

std::int64_t ListingStore::Insert(const Listing& listing) {
  Statement insert(db_,
                   "INSERT INTO listings (user_id, msg_type, start_code, start_city, end_city, contact, phone, content, "
                   "state, user_level, add_time, origin_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULLIF(?, 0))");
  insert.Bind(1, listing.userID)
      .Bind(2, listing.msgType)
      .Bind(3, listing.startCode)
      .Bind(4, listing.startCity)
      .Bind(5, listing.endCity)
      .Bind(6, listing.contact)
      .Bind(7, listing.phone)
      .Bind(8, listing.content)
      .Bind(9, listing.state)
      .Bind(10, listing.userLevel)
      .Bind(11, listing.addTime)
      .Bind(12, listing.originId);
  if (!insert.Run()) return 0;
  // This is the rowid of the insert just run on the same connection db_.
  return sqlite3_last_insert_rowid(db_);
}

std::optional<Listing> ListingStore::Find(std::int64_t id) {
  // Deleted listings are treated as absent.
  Statement select(db_, std::string("SELECT ") + kColumns + " FROM listings WHERE id = ? AND deleted = 0");
  select.Bind(1, id);
  if (!select.Step()) return std::nullopt;
  return ReadListing(select);
}

std::int64_t ListingStore::NewestId() {
  // Deleted rows count here too, and COALESCE gives 0 for an empty table.
  Statement select(db_, "SELECT COALESCE(MAX(id), 0) FROM listings");
  return select.Step() ? select.Int(0) : 0;
}

// The bound is bound first because NewerThan and OlderThan put "id > ?" or "id < ?" before the
// filter fragment. The limit is bound last because "LIMIT ?" ends every such query.
std::vector<Listing> ListingStore::Query(const std::string& sql, const FeedFilter& filter,
                                         std::optional<std::int64_t> bound, int limit) {
  std::vector<Listing> result;
  Statement select(db_, sql);
  int next = 1;
  if (bound) select.Bind(next++, *bound);
  next = BindFilter(select, filter, next);
  select.Bind(next, limit);
  while (select.Step()) result.push_back(ReadListing(select));
  return result;
}

std::vector<Listing> ListingStore::Newest(const FeedFilter& filter, int limit) {
  return Query(std::string("SELECT ") + kColumns + " FROM listings WHERE " + FilterSql(filter) +
                   " ORDER BY id DESC LIMIT ?",
               filter, std::nullopt, limit);
}

std::vector<Listing> ListingStore::NewerThan(const FeedFilter& filter, std::int64_t afterId, int limit) {
  // Ascending order takes the oldest matches. For example, with afterId 10, matches 11 through 15
  // and limit 3, the query gets 11, 12, 13 and the reverse returns 13, 12, 11. The next poll then
  // starts after 13.
  auto result = Query(std::string("SELECT ") + kColumns + " FROM listings WHERE id > ? AND " + FilterSql(filter) +
                          " ORDER BY id ASC LIMIT ?",
                      filter, afterId, limit);
  std::reverse(result.begin(), result.end());
  return result;
}

std::vector<Listing> ListingStore::OlderThan(const FeedFilter& filter, std::int64_t beforeId, int limit) {
  return Query(std::string("SELECT ") + kColumns + " FROM listings WHERE id < ? AND " + FilterSql(filter) +
                   " ORDER BY id DESC LIMIT ?",
               filter, beforeId, limit);
}

std::int64_t ListingStore::CountNewerThan(const FeedFilter& filter, std::int64_t afterId) {
  // afterId takes parameter 1, so the filter values start at 2.
  Statement count(db_, "SELECT COUNT(*) FROM listings WHERE id > ? AND " + FilterSql(filter));
  count.Bind(1, afterId);
  BindFilter(count, filter, 2);
  return count.Step() ? count.Int(0) : 0;
}

std::int64_t ListingStore::Count(const FeedFilter& filter) {
  Statement count(db_, "SELECT COUNT(*) FROM listings WHERE " + FilterSql(filter));
  BindFilter(count, filter, 1);
  return count.Step() ? count.Int(0) : 0;
}

bool ListingStore::MarkDealt(const std::vector<std::int64_t>& ids) {
  // ?1 is used twice but bound once. Rows already in state 2 are left out, so a deal event is only
  // written for a listing that actually changes.
  Statement affected(db_,
                     "SELECT id FROM listings WHERE (id = ?1 OR origin_id = ?1) AND deleted = 0 AND state <> 2");
  Statement update(db_, "UPDATE listings SET state = 2 WHERE id = ?");
  Statement event(db_, "INSERT INTO deal_events (listing_id) VALUES (?)");
  for (std::int64_t id : ids) {
    affected.Reset();
    affected.Bind(1, id);
    std::vector<std::int64_t> changed;
    while (affected.Step()) changed.push_back(affected.Int(0));
    for (std::int64_t listing : changed) {
      update.Reset();
      event.Reset();
      // A failure returns at once and leaves earlier updates in place; OperateOwnListings then
      // rolls back the transaction it opened.
      if (!update.Bind(1, listing).Run() || !event.Bind(1, listing).Run()) return false;
    }
  }
  return true;
}

bool ListingStore::Delete(const std::vector<std::int64_t>& ids) {
  // Soft-deletes the named listing and every row whose origin_id names it. No deal event is
  // written.
  Statement remove(db_, "UPDATE listings SET deleted = 1 WHERE id = ?1 OR origin_id = ?1");
  for (std::int64_t id : ids) {
    remove.Reset();
    if (!remove.Bind(1, id).Run()) return false;
  }
  return true;
}

std::int64_t ListingStore::CountPublishedSince(std::int64_t userID, std::int64_t sinceMillis) {
  // Deleted rows are not excluded, so deleting a listing does not give back its share of the daily
  // limit.
  Statement count(db_, "SELECT COUNT(*) FROM listings WHERE user_id = ? AND add_time >= ?");
  count.Bind(1, userID).Bind(2, sinceMillis);
  return count.Step() ? count.Int(0) : 0;
}

std::int64_t ListingStore::LatestDealSeq() {
  Statement latest(db_, "SELECT COALESCE(MAX(seq), 0) FROM deal_events");
  return latest.Step() ? latest.Int(0) : 0;
}

std::vector<std::int64_t> ListingStore::DealtAfter(std::int64_t seq, const FeedFilter& filter,
                                                   std::int64_t& lastSeq) {
  std::vector<std::int64_t> ids;
  // With no newer events, lastSeq stays at seq.
  lastSeq = seq;
  // The filter fragment sits in the select list as a 0/1 value, not in WHERE. Events for listings
  // the filter hides are still read, so lastSeq still moves past them. Its placeholders come
  // before "e.seq > ?", so the filter values are bound first and seq last.
  Statement select(db_, "SELECT e.seq, e.listing_id, " + std::string("(") + FilterSql(filter) +
                            ") FROM deal_events e JOIN listings ON listings.id = e.listing_id WHERE e.seq > ? "
                            "ORDER BY e.seq");
  int next = BindFilter(select, filter, 1);
  select.Bind(next, seq);
  while (select.Step()) {
    lastSeq = select.Int(0);
    std::int64_t id = select.Int(1);
    // Each id is kept once, in order of its first event.
    if (select.Int(2) != 0 && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  return ids;
}

std::optional<std::int64_t> ListingStore::RecentOpenGenerated(const std::string& codePrefix, std::int64_t minUserID) {
  // The inner query takes the 50 newest listings of the prefix regardless of state or deletion,
  // and only then keeps open ones. If all 50 are dealt or deleted, nothing is returned even when
  // older open listings exist.
  Statement select(db_,
                   "SELECT id FROM (SELECT id, state, user_id, deleted FROM listings WHERE start_code LIKE ? || '%' "
                   "ORDER BY id DESC LIMIT 50) WHERE state <> 2 AND deleted = 0 AND user_id >= ? "
                   "ORDER BY random() LIMIT 1");
  select.Bind(1, codePrefix).Bind(2, minUserID);
  if (!select.Step()) return std::nullopt;
  return select.Int(0);
}

}  // namespace ygz::service
