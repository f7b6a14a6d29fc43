// The keyboard window's route prefix and listing, its word menus and keys,
// and the word keyboard's insertion index in GBK bytes.
#include <gtest/gtest.h>

#include <set>

#include "publish/keyboard_composer.h"
#include "publish/publish_request.h"
#include "words/word_insertion.h"
#include "words/word_menus.h"

namespace {

using ygz::FormField;

// The prefix handed from step to step is the route that the window last wrote into the text. Each
// step replaces that prefix, as follows. Picking 北京 swaps 上海 out. An unticked destination leaves
// 郑州-> with no space. An unticked start leaves only the destination and its space. A character
// typed after the route, like the final 吨, is kept.
TEST(KeyboardComposer, RoutePrefixFollowsThePicks) {
  const FormField zhengzhou{"郑州", true};
  struct Step {
    FormField start;
    FormField destination;
    const char* typed;  // the text as the window shows it before composing
    const char* text;
  };
  // One window's compositions in a row; each keeps its prefix for the next.
  const Step steps[] = {
      {zhengzhou, {"上海", true}, "有货", "郑州->上海 有货"},
      {zhengzhou, {"北京", true}, "郑州->上海 有货", "郑州->北京 有货"},
      {zhengzhou, {"目的地", false}, "郑州->北京 有货", "郑州->有货"},
      {{"始发地", false}, {"上海", true}, "郑州->有货", "上海 有货"},
      {zhengzhou, {"上海", true}, "上海 有货吨", "郑州->上海 有货吨"},
  };
  // Starts empty, so the first composition only prepends a route.
  std::string prefix;
  for (const Step& step : steps) {
    const ygz::RouteText route = ygz::ComposeRoute(step.typed, prefix, step.start, step.destination);
    EXPECT_EQ(route.text, step.text) << step.typed;
    // Carrying the returned prefix forward is what lets the next step find and replace the old
    // route instead of stacking a second one.
    prefix = route.prefix;
  }
  // After a publication the destination goes from text and prefix alike.
  EXPECT_EQ(ygz::RemoveAll("郑州->上海 有货", "上海"), "郑州-> 有货");
  EXPECT_EQ(ygz::ComposeRoute("郑州-> 有货", ygz::RemoveAll("郑州->上海 ", "上海"), zhengzhou, {"北京", true}).text,
            "郑州->北京 有货");
}

// In the keyboard window a vehicle text is held to 200 characters, where the free-text window
// holds it to 140. A start that still reads 始发地 is refused as unchosen even though it is ticked.
TEST(KeyboardComposer, ChecksOfTheWrittenText) {
  ygz::KeyboardForm form;
  form.start = {"郑州", true};
  form.destination = {"上海", true};
  form.destinationCodes = "3101";
  form.contacts.mobile = {"13800000001", true};
  std::string chars200;
  for (int i = 0; i < 200; ++i) chars200 += "货";
  const struct {
    ygz::ListingKind kind;
    std::string text;
    FormField start;
    std::string refusal;
  } cases[] = {
      {ygz::ListingKind::Cargo, chars200, form.start, ""},
      {ygz::ListingKind::Vehicle, chars200 + "1", form.start, "您发布信息过长，不能超过200字！"},
      {ygz::ListingKind::Cargo, "", form.start, ygz::kEmptyTextText},
      {ygz::ListingKind::Vehicle, "  ", form.start, ygz::kBlankTextText},
      {ygz::ListingKind::Cargo, "有货", {"始发地", true}, ygz::kChooseAddressText},
  };
  for (const auto& c : cases) {
    // Each case starts from a copy of the complete form, so only the kind, text and start differ
    // from a passing listing.
    ygz::KeyboardForm f = form;
    f.kind = c.kind;
    f.text = c.text;
    f.start = c.start;
    EXPECT_EQ(ygz::CheckPublication(ygz::KeyboardPublication(f)), c.refusal) << c.text;
  }
  form.kind = ygz::ListingKind::Vehicle;
  const ygz::Publication publication = ygz::KeyboardPublication(form);
  // A vehicle listing from this window goes out as window 3 with cargo type 车源.
  EXPECT_EQ(publication.window, 3);
  EXPECT_EQ(publication.cargoType, "车源");
}

TEST(WordMenus, MenusKeysAndNumbering) {
  const auto& menus = ygz::WordMenus();
  ASSERT_EQ(menus.size(), 11u);
  int keyboardWords = 0;
  std::set<int> buttons;
  for (const auto& menu : menus) {
    buttons.insert(menu.button);
    if (!ygz::OnWordKeyboard(menu)) continue;
    // An entry adds its single word when non-empty, plus every word in its list. Menus left off
    // the word keyboard are skipped.
    for (const auto& entry : menu.entries) keyboardWords += (entry.word.empty() ? 0 : 1) + static_cast<int>(entry.words.size());
  }
  EXPECT_EQ(buttons.size(), 11u);
  // The word keyboard has all but 运费 (5 words) and 常用短语 (14).
  EXPECT_EQ(ygz::WordCount(), 289);
  EXPECT_EQ(keyboardWords, 270);
  EXPECT_EQ(menus[6].entries[12].word, "装车付一半运费，货到付清。");
  EXPECT_EQ(menus[8].entries.back().word, "箱装");
  const std::pair<int, const char*> picks[] = {{1217, "钢材"}, {1219, "12.5米"}, {1222, "价高急走"}, {1225, "今天"}};
  for (const auto& [button, word] : picks) {
    // WordIndex maps a button and a word to a position that WordAt reads back. Button 1216 does
    // not hold 钢材, so that lookup fails. WordCount is one past the last valid index.
    const auto index = ygz::WordIndex(button, word);
    ASSERT_TRUE(index) << word;
    EXPECT_EQ(ygz::WordAt(*index), word);
  }
  EXPECT_FALSE(ygz::WordIndex(1216, "钢材"));
  EXPECT_FALSE(ygz::WordAt(ygz::WordCount()));
  EXPECT_EQ(ygz::KeyboardKeys().size(), 33u);
}

TEST(WordInsertion, IndexInGbkBytes) {
  // Indexes are GBK byte offsets: 1 byte for "1" plus 2 for 吨 gives 3. Deleting back removes the
  // whole two-byte character and returns to byte 1.
  ygz::CaretText t = ygz::InsertWord("", 0, "1");
  t = ygz::InsertWord(t.text, t.index, "吨");
  EXPECT_EQ(t.text, "1吨");
  EXPECT_EQ(t.index, 3u);
  t = ygz::DeleteBack(t.text, t.index);
  EXPECT_EQ(t.text, "1");
  EXPECT_EQ(t.index, 1u);

  t = ygz::InsertWord("钢材", 0, "3");
  EXPECT_EQ(t.text, "3钢材");
  EXPECT_EQ(t.index, 1u);
  // Inserting at byte 2, after 车, gives 2 + 6 = 8 bytes to the caret.
  t = ygz::InsertWord("车", 2, "12.5米");
  EXPECT_EQ(t.text, "车12.5米");
  EXPECT_EQ(t.index, 8u) << "12.5米 is six bytes";
  EXPECT_EQ(ygz::InsertWord("短", 40, "米").text, "短米") << "an index beyond the end appends";
  // Byte 1 falls inside the two-byte 钢, so the insertion lands at the start of that character
  // instead.
  EXPECT_EQ(ygz::InsertWord("钢材", 1, "3").text, "3钢材") << "never inside a character";
  EXPECT_EQ(ygz::DeleteBack("钢材", 0).text, "钢材");
  // Deleting at byte 0 leaves the text alone. An index beyond an empty text comes back as 0.
  EXPECT_EQ(ygz::DeleteBack("", 5).index, 0u);
  // Byte 3 of "1钢材" lies after "1" and 钢, so two characters come before it. GbkIndexOf goes the
  // other way, from character 2 back to byte 3.
  EXPECT_EQ(ygz::CharactersBefore("1钢材", 3), 2u);
  EXPECT_EQ(ygz::GbkIndexOf("1钢材", 2), 3u);
}

}  // namespace
