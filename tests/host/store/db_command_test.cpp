// "ygz-cli db init DIR" on a temporary folder.
#include <gtest/gtest.h>

#include <string>

#include "store_test_support.h"
#include "support/temp_dir.h"
#include "app/client_config.h"
#include "app/login_flow.h"
#include "ygz_cli/db_command.h"

namespace {

using ygz::test::Shell;

TEST(DbCommand, InitWritesBothDatabasesAsAFirstStartWould) {
  ygz::test::TempDir dir;
  const std::string folder = (dir / "install").string();
  testing::internal::CaptureStdout();
  EXPECT_EQ(ygz::cli::RunDbCommand({"init", folder}), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(Shell(folder + "/ygz.db3", "SELECT sort FROM ToolsSet WHERE id = 1"), "21\n");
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
  EXPECT_EQ(ygz::cli::RunDbCommand({"remember", folder, "demo", "demo123", "--auto"}), 0);
  const auto remembered = ygz::ReadRememberedLogin(folder + "/ygz.db3", false,
                                                   ygz::PasswordCipher(ygz::ClientConfig{}.passwordKey), nullptr);
  EXPECT_EQ(remembered.userName, "demo");
  EXPECT_EQ(remembered.password, "demo123");
  EXPECT_EQ(remembered.options, (ygz::LoginOptions{true, true, true}));
  testing::internal::CaptureStderr();
  EXPECT_EQ(ygz::cli::RunDbCommand({"remember", (dir / "none").string(), "demo", "x"}), 1);
  EXPECT_EQ(ygz::cli::RunDbCommand({"remember", folder, "demo"}), 2);
  testing::internal::GetCapturedStderr();
}

TEST(DbCommand, RejectsBadArgumentsAndMissingTemplates) {
  ygz::test::TempDir dir;
  testing::internal::CaptureStderr();
  EXPECT_EQ(ygz::cli::RunDbCommand({}), 2);
  EXPECT_EQ(ygz::cli::RunDbCommand({"init"}), 2);
  EXPECT_EQ(ygz::cli::RunDbCommand({"init", dir.path().string(), "--bogus"}), 2);
  EXPECT_EQ(ygz::cli::RunDbCommand({"init", dir.path().string(), "--templates", (dir / "none").string()}), 1);
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(std::filesystem::exists(dir / "ygz.db3"));
}

}  // namespace
