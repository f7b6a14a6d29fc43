// The reads behind the address book window: the whole list when it opens
// (AddressBookStore::List) and one contact when a row is selected
// (AddressBookStore::Find), at 10, 1 000 and 10 000 contacts of the user
// beside 100 of another user, against one prepared SELECT of the same rows.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

#include "contacts/address_book.h"
#include "store/sqlite_db.h"
#include "support/bench_dir.h"
#include "support/require.h"

namespace {

using ygz::bench::Dir;
using ygz::bench::Require;

constexpr std::int64_t kUser = 10001;

ygz::Contact Person(int i) {
  ygz::Contact c;
  c.addressBookId = 500000 + i;
  c.friendId = 900000 + i;
  c.name = "张先生" + std::to_string(i);
  c.company = "郑州顺达物流有限公司";
  c.mobile = "138" + std::to_string(10000000 + i);
  c.phone = "0371-6" + std::to_string(1000000 + i);
  c.email = "zhang" + std::to_string(i) + "@example.com";
  c.city = "郑州";
  c.address = "郑州市金水区花园路" + std::to_string(i) + "号";
  c.other = "常跑郑州到广州";
  return c;
}

// A main database with count contacts of the user and 100 of another one.
const std::string& Book(int count) {
  static std::map<int, std::string> books;
  auto found = books.find(count);
  if (found != books.end()) return found->second;
  const std::string path = Dir().Fresh(("book" + std::to_string(count) + ".db3").c_str(), "ygz.db3");
  std::vector<ygz::Contact> mine;
  for (int i = 0; i < count; ++i) mine.push_back(Person(i));
  std::vector<ygz::Contact> theirs;
  for (int i = 0; i < 100; ++i) theirs.push_back(Person(count + i));
  Require(ygz::AddressBookStore(path, kUser + 1).Replace(theirs));
  Require(ygz::AddressBookStore(path, kUser).Replace(mine));
  return books.emplace(count, path).first->second;
}

void BM_List(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const ygz::AddressBookStore store(Book(count), kUser);
  for (auto _ : state) {
    const auto list = store.List();
    if (!list || static_cast<int>(list->size()) != count) state.SkipWithError("list not read");
  }
}
BENCHMARK(BM_List)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Reference: one prepared statement stepped, the texts copied.
void BM_RawList(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ygz::SqliteDb db;
  Require(db.Open(Book(count)));
  ygz::SqliteStatement select;
  Require(select.Prepare(db.Handle(), "SELECT * FROM AddressBook WHERE UserID = ? ORDER BY rowid"));
  for (auto _ : state) {
    Require(select.Bind({kUser}));
    std::vector<std::string> names;
    while (select.Step() == SQLITE_ROW) {
      for (int column = 2; column < 13; ++column) names.push_back(select.ColumnText(column));
    }
    select.Reset();
    if (static_cast<int>(names.size()) != count * 11) state.SkipWithError("list not read");
  }
}
BENCHMARK(BM_RawList)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A row selected in the middle of the list.
void BM_Find(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const ygz::AddressBookStore store(Book(count), kUser);
  for (auto _ : state) {
    if (!store.Find(500000 + count / 2)) state.SkipWithError("contact not found");
  }
}
BENCHMARK(BM_Find)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
