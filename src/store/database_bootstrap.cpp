/*
 * Prepares the two database files in the install folder before a start. PrepareForStart runs
 * PrepareMainDatabase and then PrepareSecondDatabase, and asks the user to retry while either
 * reports Busy. Each one first classifies its file with CheckDatabaseFile. A missing file is
 * written from the template, and a broken one goes through ReplaceBroken. A usable main database
 * lacking chatMsg is renamed by NeedsUpgrade, written afresh from the template and refilled by
 * CopyOldData, with every path taken from settings_.
 */
#include "store/database_bootstrap.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "store/city_tables.h"
#include "store/database_check.h"
#include "store/listing_tables.h"
#include "store/preset_scripts.h"
#include "store/settings_tables.h"
#include "store/sqlite_db.h"
#include "store/store_files.h"
#include "store/upgrade_copy.h"

namespace ygz {

namespace {

// Upper bound in bytes on the system error text put into the upgrade-failure prompt.
constexpr std::size_t kMaxErrorDescription = 1023;

// Columns a client adds to t_history on first open; where the old file has
// them they hold what the client wrote, so they travel too.
std::string HistoryCopyColumns(SqliteDb& old) {
  std::string columns(kHistoryCopyColumns);
  SqliteStatement probe;
  // Preparing a LIMIT 0 select reads no row and fails when either column is missing, so the pair
  // is copied only when the old file has both.
  if (probe.Prepare(old.Handle(), "SELECT carHWDW, carCYXX FROM [t_history] LIMIT 0")) {
    columns += ",carHWDW,carCYXX";
  }
  return columns;
}

std::string SearchHistoryCopyColumns(SqliteDb& old) {
  std::string columns(kSearchHistoryCopyColumns);
  // Each later column is probed on its own, so an old file with only some of them still has those
  // copied.
  for (std::string_view column : kSearchHistoryLaterColumns) {
    SqliteStatement probe;
    if (probe.Prepare(old.Handle(), "SELECT " + std::string(column) + " FROM [SearchHistory] LIMIT 0")) {
      columns += "," + std::string(column);
    }
  }
  return columns;
}

}  // namespace

bool DatabaseBootstrap::EnsureInstallFolder() {
  const std::filesystem::path folder = PathFromUtf8(settings_.installFolder);
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return true;
  std::filesystem::create_directories(folder, error);
  // Checked again rather than trusting create_directories, which also answers false when the
  // folder came to exist by other means.
  if (std::filesystem::is_directory(folder, error)) return true;
  return !prompts_.AskYesNo("创建路径\"" + settings_.installFolder + "\"失败！是否继续?");
}

bool DatabaseBootstrap::WriteTemplate(DatabaseTemplate which, const std::string& path) {
  std::string bytes;
  // Callers reach this only after the check found no file at path, or after the old file was
  // renamed or moved aside.
  return templates_.Read(which, bytes) && WriteNewFile(path, bytes);
}

DatabaseBootstrap::Outcome DatabaseBootstrap::PrepareMainDatabase() {
  if (!EnsureInstallFolder()) return Outcome::NotWritten;
  const std::string path = settings_.MainDatabasePath();
  const DatabaseFileState state = CheckDatabaseFile(path);
  if (state == DatabaseFileState::Unreadable) return Outcome::NotWritten;
  if (state == DatabaseFileState::Busy) return Outcome::Busy;
  if (state == DatabaseFileState::Broken) return ReplaceBroken(DatabaseTemplate::Main, path);
  const bool existed = state == DatabaseFileState::Usable;
  // When NeedsUpgrade cannot rename the outdated file it answers false, so that file is kept as it
  // is and only gets its missing tools.
  const bool upgrade = existed && NeedsUpgrade();
  if (existed && !upgrade) {
    // A tool the file lacks only stays out of the customisation's lists.
    (void)AddMissingTools(path);
    return Outcome::Kept;
  }
  // By now an outdated file has been renamed to the previous-database name; a failing write here
  // leaves the user's data only there.
  if (!WriteTemplate(DatabaseTemplate::Main, path)) return Outcome::NotWritten;
  if (!upgrade) return Outcome::Written;
  if (CopyOldData()) return Outcome::Upgraded;
  prompts_.Show("数据升级失败！", BootstrapPrompts::Icon::Error);
  return Outcome::UpgradeCopyFailed;
}

// A broken file holds nothing to carry over: it is no old database to
// upgrade, and the backup of the last upgrade stays as it is.
DatabaseBootstrap::Outcome DatabaseBootstrap::ReplaceBroken(DatabaseTemplate which, const std::string& path) {
  const bool main = which == DatabaseTemplate::Main;
  const std::string aside = MoveAsideBroken(path, clock_.NowMs());
  // Empty when the rename failed or every timestamped name was taken; the broken file stays and
  // nothing is written.
  if (aside.empty()) {
    prompts_.Show(std::string(main ? "本地数据文件" : "本地信息缓存文件") + "\"" + path +
                      "\"已损坏，也无法改名。\n请关闭程序后删除或移走这个文件，再重新启动。",
                  BootstrapPrompts::Icon::Error);
    return Outcome::NotWritten;
  }
  if (!WriteTemplate(which, path)) return Outcome::NotWritten;
  const std::u8string name = PathFromUtf8(aside).filename().u8string();
  const std::string asideName(name.begin(), name.end());
  if (main) {
    prompts_.Show("本地数据文件已损坏，无法读取。\n"
                  "原文件已改名为\"" + asideName + "\"保存在原处，程序已新建了一个数据文件。\n"
                  "以前的设置、收藏和发布记录需要重新填写。",
                  BootstrapPrompts::Icon::Information);
  } else {
    prompts_.Show("本地信息缓存文件已损坏，无法读取。\n"
                  "原文件已改名为\"" + asideName + "\"保存在原处，程序已新建了缓存文件，"
                  "货源车源信息将重新从服务器读取。",
                  BootstrapPrompts::Icon::Information);
  }
  return Outcome::Replaced;
}

DatabaseBootstrap::Outcome DatabaseBootstrap::PrepareSecondDatabase() {
  if (!EnsureInstallFolder()) return Outcome::NotWritten;
  const std::string path = settings_.SecondDatabasePath();
  // The second database has no upgrade step: a usable file is kept as it is.
  switch (CheckDatabaseFile(path)) {
    case DatabaseFileState::Usable:
      return Outcome::Kept;
    case DatabaseFileState::Busy:
      return Outcome::Busy;
    case DatabaseFileState::Unreadable:
      return Outcome::NotWritten;
    case DatabaseFileState::Broken:
      return ReplaceBroken(DatabaseTemplate::Second, path);
    case DatabaseFileState::Missing:
      break;
  }
  return WriteTemplate(DatabaseTemplate::Second, path) ? Outcome::Written : Outcome::NotWritten;
}

bool DatabaseBootstrap::PrepareForStart() {
  for (;;) {
    // A locked main database is not looked into further: its remembered
    // login is what the start must not lose.
    const bool busy = PrepareMainDatabase() == Outcome::Busy || PrepareSecondDatabase() == Outcome::Busy;
    if (!busy) return true;
    if (!prompts_.AskRetry("数据库正被其他程序使用，请关闭其他程序后重试。\n"
                           "（本地数据文件在\"" + settings_.installFolder + "\"）")) {
      return false;
    }
  }
}

bool DatabaseBootstrap::NeedsUpgrade() {
  bool needed = false;
  {
    SqliteDb db;
    if (!db.Open(settings_.MainDatabasePath())) return false;
    SqliteStatement statement;
    if (!statement.Prepare(db.Handle(), "SELECT * FROM sqlite_master WHERE type='table' AND name='chatMsg'")) {
      return false;
    }
    const int rc = statement.Step();
    // SQLITE_DONE means the query found no chatMsg table; a row or an error code both leave needed
    // false.
    needed = rc == SQLITE_DONE;
  }
  if (!needed) return false;

  const std::filesystem::path current = PathFromUtf8(settings_.MainDatabasePath());
  const std::filesystem::path previous = PathFromUtf8(settings_.PreviousDatabasePath());
  std::error_code error;
  if (std::filesystem::exists(previous, error)) std::filesystem::remove(previous, error);
  // The rename runs only when no error came from checking or removing the old previous file.
  if (!error) std::filesystem::rename(current, previous, error);
  if (!error) return true;

  std::string description = error.message();
  // An empty system message gets the generic text; any other is capped at kMaxErrorDescription
  // bytes.
  if (description.size() > kMaxErrorDescription) description.resize(kMaxErrorDescription);
  prompts_.Show(description.empty() ? "升级失败，请联系开发商！" : "升级失败：\n" + description + "\n请联系开发商。",
                BootstrapPrompts::Icon::Error);
  return false;
}

bool DatabaseBootstrap::CopyOldData() {
  SqliteDb old;
  if (!old.Open(settings_.PreviousDatabasePath())) return false;
  const std::string main = settings_.MainDatabasePath();
  FavoritesTable favorites;
  SearchHistoryTable searches;
  SystemSetTable settings;
  HistoryTable history;
  UsersTable users;
  // The five copies run in this order and && stops at the first that fails; the two column lists
  // are worked out from the old file itself.
  return CopyRowsByInsert(old, favorites, main, kFavoritesCopyColumns) &&
         CopyRowsByInsert(old, searches, main, SearchHistoryCopyColumns(old)) &&
         CopyRowByUpdate(old, settings, main, kSystemSetCopyColumns) &&
         CopyRowsByInsert(old, history, main, HistoryCopyColumns(old)) &&
         CopyRowByUpdate(old, users, main, kUsersCopyColumns);
}

bool DatabaseBootstrap::RunPresetScripts() {
  // The table object gives the connection to the main database that the scripts run on; opening it
  // also checks its own table, as any Open does.
  CityListTable table;
  (void)table.Open(settings_.MainDatabasePath());  // closed, every script below fails and says so
  bool all = true;
  for (const std::string& script : PresetScripts()) {
    if (!table.RunInTransaction([&] { return table.ExecuteScript(script); })) {
      std::fputs("insert error\n", stderr);
      all = false;
    }
  }
  table.Close();
  return all;
}

bool WriteFirstStartDatabases(const std::string& folder, TemplateSource& templates, BootstrapPrompts& prompts,
                              bool presets) {
  StoreSettings settings;
  settings.installFolder = folder;
  DatabaseBootstrap bootstrap(settings, templates, prompts);
  const auto main = bootstrap.PrepareMainDatabase();
  const auto second = bootstrap.PrepareSecondDatabase();
  using Outcome = DatabaseBootstrap::Outcome;
  // Only NotWritten counts as failure here: Busy, UpgradeCopyFailed and Replaced all let the
  // presets run.
  bool ok = main != Outcome::NotWritten && second != Outcome::NotWritten;
  if (ok && presets) ok = bootstrap.RunPresetScripts();
  return ok;
}

}  // namespace ygz
