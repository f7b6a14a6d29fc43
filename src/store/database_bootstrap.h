#pragma once

#include <string>
#include <utility>

#include "base/clock.h"
#include "store/bootstrap_interfaces.h"
#include "store/store_settings.h"

namespace ygz {

// Makes sure, at every start and before the login dialog, that both
// database files exist in the install folder: missing ones are written from
// the templates, an outdated main database (no chatMsg table) is renamed to
// "ygz0.db3" and replaced by the template with the user's data carried over.
// A database that is empty, no SQLite file or fails its quick check is
// moved aside under a name with the time, written afresh, and the user told
// (the second one is a cache of listings the service sends again).
class DatabaseBootstrap {
 public:
  enum class Outcome {
    Kept,               // the file was there and is current
    Written,            // the file was missing and has been written
    Upgraded,           // outdated: replaced, the user's data copied over
    UpgradeCopyFailed,  // replaced, but the copy failed ("数据升级失败！" shown)
    Replaced,           // broken: moved aside and written afresh (the user told)
    Busy,               // locked by another program: neither read nor changed
    NotWritten,         // the folder or the file could not be written or read
  };

  // clock: the time a broken file is moved aside under.
  DatabaseBootstrap(StoreSettings settings, TemplateSource& templates, BootstrapPrompts& prompts,
                    const Clock& clock = SystemClock::Instance())
      : settings_(std::move(settings)), templates_(templates), prompts_(prompts), clock_(clock) {}

  // Creates the install folder when missing. When that fails the user is
  // asked "创建路径…失败！是否继续?": Yes means go on without writing (false),
  // No means try the writes anyway (true).
  bool EnsureInstallFolder();

  Outcome PrepareMainDatabase();
  // Writes "ygz1.db3" when missing and replaces a broken one.
  Outcome PrepareSecondDatabase();
  // Both, as a start needs them: while either is locked by another
  // program the user is asked to close it and retry. False when the user
  // cancelled: the program must not go on without its remembered login.
  bool PrepareForStart();

  // True when "ygz.db3" lacks chatMsg and has been renamed to "ygz0.db3"
  // (an older "ygz0.db3" is deleted first). A file error is shown and
  // answers false, keeping the current file.
  bool NeedsUpgrade();
  // Copies favourites, search history, settings, publishing history and the
  // remembered login from "ygz0.db3" into "ygz.db3"; stops at the first
  // failing step.
  bool CopyOldData();

  // The first-start presets (tool bar, auto-login off, phrase lists), each
  // script in its own transaction. A failing script writes "insert error"
  // to standard error and the next one still runs. True when all three ran.
  bool RunPresetScripts();

  const StoreSettings& Settings() const { return settings_; }

 private:
  bool WriteTemplate(DatabaseTemplate which, const std::string& path);
  Outcome ReplaceBroken(DatabaseTemplate which, const std::string& path);

  StoreSettings settings_;
  TemplateSource& templates_;
  BootstrapPrompts& prompts_;
  const Clock& clock_;
};

// What a first start does to a folder: both database files from the
// templates and, with presets, the first-start preset scripts. True when
// both files are there afterwards (and the presets, if asked, all ran).
bool WriteFirstStartDatabases(const std::string& folder, TemplateSource& templates, BootstrapPrompts& prompts,
                              bool presets);

}  // namespace ygz
