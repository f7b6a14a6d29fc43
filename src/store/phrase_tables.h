#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/local_store.h"

// The phrase lists of the publishing windows (main database): Id, Name, Sort.
namespace ygz {

class PhraseTable : public LocalStore {
 public:
  int GetFieldCount() const override { return 3; }

  std::int64_t Id = 0;
  std::string Name;
  std::int64_t Sort = 0;

 protected:
  PhraseTable();
};

// Vehicle types.
class PhrasesCllxTable : public PhraseTable {
 public:
  std::string_view GetTableName() const override { return "phrases_CLLX"; }
};

// Standard remarks of a vehicle listing.
class PhrasesCyxxCarTable : public PhraseTable {
 public:
  std::string_view GetTableName() const override { return "phrases_CYXXCar"; }
};

// Standard remarks of a cargo listing.
class PhrasesCyxxGoodsTable : public PhraseTable {
 public:
  std::string_view GetTableName() const override { return "phrases_CYXXGoods"; }
};

// Units.
class PhrasesDwTable : public PhraseTable {
 public:
  std::string_view GetTableName() const override { return "phrases_DW"; }
};

// Goods types (the table is Phrases_HPLX; SQLite names ignore case).
class PhrasesHplxTable : public PhraseTable {
 public:
  std::string_view GetTableName() const override { return "phrases_HPLX"; }
};

}  // namespace ygz
