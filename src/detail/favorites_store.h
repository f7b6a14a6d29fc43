#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/listing_record.h"

namespace ygz {

// One kept listing as the favourites show it; texts UTF-8.
struct Favorite {
  std::string id;  // the listing id as text
  std::string content;
  double addTime = 0;  // the listing's publication, milliseconds since 1970
  std::string contact;
  std::string phone;
};

// The logged-in user's rows of the Favorites table (main database). Every
// statement is limited to that user's rows and binds its values, so users
// of one computer never see or delete each other's favourites.
class FavoritesStore {
 public:
  FavoritesStore(std::string mainDbPath, std::int64_t userId) : path_(std::move(mainDbPath)), user_(userId) {}

  enum class KeepResult { Kept, AlreadyKept, Failed };
  KeepResult Keep(const ListingRecord& listing) const;
  // Newest listing first; nothing when the table cannot be opened.
  std::optional<std::vector<Favorite>> List() const;
  std::optional<Favorite> Find(const std::string& id) const;
  // Deletes the rows in one transaction: all of them or none.
  [[nodiscard]] bool Delete(const std::vector<std::string>& ids) const;

 private:
  std::string path_;
  std::int64_t user_;
};

}  // namespace ygz
