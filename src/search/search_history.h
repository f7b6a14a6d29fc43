#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ygz {

// One row of SearchHistory. Recent searches have Sort 1 or more (the higher,
// the more recently used); saved search conditions have Sort 0.
struct SearchHistoryRow {
  std::int64_t id = 0;
  std::string startCity;  // start-city names separated by single spaces
  std::string startCode;  // their region codes, comma-separated
  std::string endCity;    // destination names separated by single spaces
  std::string keyWords;   // as typed
  std::int64_t sort = 0;
  std::string addtime;    // "%Y-%m-%d" of saving
  bool alert = false;     // saved conditions: watched for new loads ("提醒")
};

// A saved condition to add or change.
struct SearchCondition {
  std::string startCity;
  std::string startCode;
  std::string endCity;
  std::string keyWords;
};

// SearchHistory of the main database. The two kinds of rows never touch
// each other: recording a search looks up, counts and evicts recent rows
// only, and the condition operations change Sort 0 rows only. Ids are
// unique (one more than the largest). Each change runs in one transaction.
class SearchHistory {
 public:
  static constexpr int kRecentLimit = 20;

  explicit SearchHistory(std::string databasePath) : path_(std::move(databasePath)) {}

  // A search as typed: a known text becomes the most recently used; a new
  // one is added, and beyond 20 recent rows the least recently used goes.
  bool RecordSearch(const std::string& keywordText);

  // Most recently used first.
  std::vector<SearchHistoryRow> Recent() const;
  // In the order they were saved. A row without start codes (older rows,
  // rows carried over by an upgrade) gets them from its start-city names;
  // when a name is unknown its startCode stays empty, which only the whole
  // country ("全国") may have.
  std::vector<SearchHistoryRow> SavedConditions() const;

  // The new row's id; nothing on failure. date: "%Y-%m-%d".
  std::optional<std::int64_t> SaveCondition(const SearchCondition& condition, const std::string& date);
  bool UpdateCondition(std::int64_t id, const SearchCondition& condition);
  bool DeleteConditions(const std::vector<std::int64_t>& ids);
  // The condition's "提醒" tick.
  bool SetConditionAlert(std::int64_t id, bool alert);

 private:
  std::vector<SearchHistoryRow> Rows(const std::string& filter, const std::string& order) const;

  std::string path_;
};

// The local date of nowMs (milliseconds since 1970) as "%Y-%m-%d".
std::string TodayText(std::int64_t nowMs);

}  // namespace ygz
