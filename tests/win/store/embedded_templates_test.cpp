// The database templates embedded in the program's resources are extracted
// into the install folder and open as the client's databases.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "store/city_tables.h"
#include "store/database_bootstrap.h"
#include "store/listing_tables.h"
#include "store/message_tables.h"
#include "store/settings_tables.h"
#include "store/ui/resource_template_source.h"
#include "support/temp_dir.h"

namespace {

// Records every text the bootstrap shows or asks, and answers each question with no, so any prompt
// during a first start leaves a trace in shown.
class NoPrompts : public ygz::BootstrapPrompts {
 public:
  bool AskYesNo(const std::string& text) override {
    shown.push_back(text);
    return false;
  }
  void Show(const std::string& text, Icon) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

TEST(EmbeddedTemplates, AreExtractedAndOpened) {
  ygz::ui::ResourceTemplateSource resources(GetModuleHandleW(nullptr));
  std::string bytes;
  ASSERT_TRUE(resources.Read(ygz::DatabaseTemplate::Main, bytes));
  // rfind from position 0 matches only at the start, so the main template must begin with the
  // SQLite file header.
  EXPECT_EQ(bytes.rfind("SQLite format 3", 0), 0u);

  ygz::test::TempDir dir;
  ygz::StoreSettings settings;
  // The install folder lies inside the temporary folder and ends in a backslash.
  settings.installFolder = (dir / "Program Files" / "ygz").string() + "\\";
  NoPrompts prompts;
  ygz::DatabaseBootstrap bootstrap(settings, resources, prompts);
  using Outcome = ygz::DatabaseBootstrap::Outcome;
  // The folder is empty, so both databases are written from the templates.
  ASSERT_EQ(bootstrap.PrepareMainDatabase(), Outcome::Written);
  ASSERT_EQ(bootstrap.PrepareSecondDatabase(), Outcome::Written);
  // A second call for the main database finds the file written above and keeps it.
  EXPECT_EQ(bootstrap.PrepareMainDatabase(), Outcome::Kept);
  EXPECT_TRUE(prompts.shown.empty());

  ygz::SystemSetTable systemSet;
  ASSERT_TRUE(systemSet.Open(settings.MainDatabasePath()));
  EXPECT_EQ(systemSet.FrmFont, "宋体");
  EXPECT_EQ(systemSet.KeyWords, "输入关键字");
  EXPECT_EQ(systemSet.TreeStyle, 2);

  ygz::CityListTable cities;
  // The filter is set before Open and its value is bound to the ?, so the table opens on the row
  // with Id 4101 only.
  cities.SetFilter("Id = ?", {std::int64_t{4101}});
  ASSERT_TRUE(cities.Open(settings.MainDatabasePath()));
  EXPECT_EQ(cities.Name, "郑州");

  ygz::ChatMsgTable chat;
  EXPECT_TRUE(chat.Open(settings.MainDatabasePath()));
  // The chat table opens on the main database but not on the second one.
  EXPECT_FALSE(ygz::ChatMsgTable().Open(settings.SecondDatabasePath()));

  ygz::AllInfoTable feed;
  ASSERT_TRUE(feed.Open(settings.SecondDatabasePath()));
  // The content holds a single and a double quote; passed as a bound value, it must come back
  // unchanged after Requery.
  EXPECT_TRUE(feed.ExeSQL("insert into [T_ALLINFO](ID,userID,msgType,startCity,endCity,contact,phone,content,state,"
                          "userLevel,addTime) values(?,?,?,?,?,?,?,?,?,?,?)",
                          {std::int64_t{1}, std::int64_t{2}, std::int64_t{2}, std::string("郑州"),
                           std::string("洛阳"), std::string("王"), std::string("138"), std::string("钢材'30吨\""),
                           std::int64_t{1}, std::int64_t{1}, 1714521600000.0}));
  ASSERT_TRUE(feed.Requery());
  EXPECT_EQ(feed.content, "钢材'30吨\"");
}

}  // namespace
