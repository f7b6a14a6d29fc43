// "ygz-cli db init DIR" on a temporary folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "store_test_support.h"
#include "support/temp_dir.h"
#include "app/client_config.h"
#include "app/login_flow.h"
#include "ygz_cli/db_command.h"

namespace {

using ygz::test::Shell;

// Init without options leaves ToolsSet row 1 with sort 21. With the template folder and --presets,
// the same row reads 16, so the preset step changes the main database after init.
TEST(DbCommand, InitWritesBothDatabasesAsAFirstStartWould) {
  ygz::test::TempDir dir;
  const std::string folder = (dir / "install").string();
  // Stdout is captured only to keep init's progress text out of the test log, and the captured
  // text is thrown away.
  testing::internal::CaptureStdout();
  EXPECT_EQ(ygz::cli::RunDbCommand({"init", folder}), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(Shell(folder + "/ygz.db3", "SELECT sort FROM ToolsSet WHERE id = 1"), "21\n");
  // The second database is written as well, but the test expects it to hold no chatMsg table.
  EXPECT_EQ(Shell(folder + "/ygz1.db3", "SELECT count(*) FROM sqlite_master WHERE name = 'chatMsg'"), "0\n");

  const std::string withPresets = (dir / "presets").string();
  testing::internal::CaptureStdout();
  EXPECT_EQ(ygz::cli::RunDbCommand({"init", withPresets, "--templates", ygz::test::TemplateDir(), "--presets"}), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(Shell(withPresets + "/ygz.db3", "SELECT sort FROM ToolsSet WHERE id = 1"), "16\n");
}

TEST(DbCommand, RememberStoresALoginTheDialogReadsBack) {
  ygz::test::TempDir dir;
  const std::string folder = (dir / "install").string();
  testing::internal::CaptureStdout();
  ASSERT_EQ(ygz::cli::RunDbCommand({"init", folder}), 0);
  testing::internal::GetCapturedStdout();
  // With --auto, all three LoginOptions flags are expected to come back true.
  EXPECT_EQ(ygz::cli::RunDbCommand({"remember", folder, "demo", "demo123", "--auto"}), 0);
  // The reader decrypts with the key of a default ClientConfig. The stored password therefore
  // reads back only if remember encrypted it with that same key.
  const auto remembered = ygz::ReadRememberedLogin(folder + "/ygz.db3", false,
                                                   ygz::PasswordCipher(ygz::ClientConfig{}.passwordKey), nullptr);
  EXPECT_EQ(remembered.userName, "demo");
  EXPECT_EQ(remembered.password, "demo123");
  EXPECT_EQ(remembered.options, (ygz::LoginOptions{true, true, true}));
  testing::internal::CaptureStderr();
  // A folder without databases is a run failure (1), while a missing password is an argument error
  // (2).
  EXPECT_EQ(ygz::cli::RunDbCommand({"remember", (dir / "none").string(), "demo", "x"}), 1);
  EXPECT_EQ(ygz::cli::RunDbCommand({"remember", folder, "demo"}), 2);
  testing::internal::GetCapturedStderr();
}

TEST(DbCommand, FilesThatCannotBeWrittenAreReportedAsFailures) {
  ygz::test::TempDir dir;
  // A folder where a database should be.
  const std::string folder = (dir / "folder").string();
  // ygz.db3 is made a directory that holds another folder, so neither init nor remember can open
  // or replace it as a file. Both must return 1, write nothing to stdout, and name the file on
  // stderr.
  std::filesystem::create_directories(std::filesystem::path(folder) / "ygz.db3" / "inside");
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(ygz::cli::RunDbCommand({"init", folder}), 1);
  EXPECT_EQ(ygz::cli::RunDbCommand({"remember", folder, "demo", "demo123"}), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("ygz.db3"), std::string::npos);

  // A second database that is a folder fails init as well.
  const std::string second = (dir / "second").string();
  std::filesystem::create_directories(std::filesystem::path(second) / "ygz1.db3");
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // Only the second file is blocked here, yet init must still return 1.
  EXPECT_EQ(ygz::cli::RunDbCommand({"init", second}), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  testing::internal::GetCapturedStderr();

  // Read-only and unreadable files (permissions do not hold for root).
  if (geteuid() == 0) GTEST_SKIP() << "permissions are not enforced for root";
  const std::string locked = (dir / "locked").string();
  testing::internal::CaptureStdout();
  // The folder is first initialised normally, so both files exist before their permissions are
  // changed.
  ASSERT_EQ(ygz::cli::RunDbCommand({"init", locked}), 0);
  testing::internal::GetCapturedStdout();
  // Read-only access is tried first, then no access at all. In both cases a second init and a
  // remember must fail with 1 and print nothing.
  for (const auto perms : {std::filesystem::perms::owner_read, std::filesystem::perms::none}) {
    std::filesystem::permissions(locked + "/ygz.db3", perms);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(ygz::cli::RunDbCommand({"init", locked}), 1);
    EXPECT_EQ(ygz::cli::RunDbCommand({"remember", locked, "demo", "demo123"}), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    testing::internal::GetCapturedStderr();
  }
}

TEST(DbCommand, RejectsBadArgumentsAndMissingTemplates) {
  ygz::test::TempDir dir;
  testing::internal::CaptureStderr();
  EXPECT_EQ(ygz::cli::RunDbCommand({}), 2);
  EXPECT_EQ(ygz::cli::RunDbCommand({"init"}), 2);
  // Exit code 2 covers usage errors: no subcommand, no folder, or an unknown flag. A templates
  // folder that does not exist is a run failure, code 1.
  EXPECT_EQ(ygz::cli::RunDbCommand({"init", dir.path().string(), "--bogus"}), 2);
  EXPECT_EQ(ygz::cli::RunDbCommand({"init", dir.path().string(), "--templates", (dir / "none").string()}), 1);
  testing::internal::GetCapturedStderr();
  // None of the failed calls on this folder may leave a main database behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "ygz.db3"));
}

}  // namespace
