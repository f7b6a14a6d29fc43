/*
 * Builds the word menus once, as a static vector from MakeMenus, and numbers every insertable word
 * across them so that a menu command can name its word. Split and Words turn space- or
 * slash-separated literals into entries, and Submenu groups words under a caption. Numbered
 * flattens WordMenus into (button, word) pairs in menu and entry order, and WordCount, WordAt and
 * WordIndex read that list. Both statics are built on first use, and Numbered's list is built from
 * WordMenus.
 */
#include "words/word_menus.h"

#include <sstream>

namespace ygz {
namespace {

// Empty pieces are dropped, so runs of separators give nothing. With '/' each piece is trimmed of
// ASCII spaces, so "a / b" gives "a" and "b" while fullwidth punctuation inside a phrase stays.
std::vector<std::string> Split(std::string_view words, char by = ' ') {
  std::vector<std::string> result;
  std::string word;
  std::istringstream in{std::string(words)};
  while (std::getline(in, word, by)) {
    if (by == '/') {
      while (!word.empty() && word.front() == ' ') word.erase(word.begin());
      while (!word.empty() && word.back() == ' ') word.pop_back();
    }
    if (!word.empty()) result.push_back(word);
  }
  return result;
}

// Each word becomes an entry with no caption and no sub-words.
std::vector<WordEntry> Words(std::string_view words, char by = ' ') {
  std::vector<WordEntry> entries;
  for (std::string& word : Split(words, by)) entries.push_back({std::move(word), {}, {}});
  return entries;
}

// A sub-menu entry leaves word empty, so Numbered numbers its sub-words but not its caption.
WordEntry Submenu(std::string caption, std::string_view words) { return {{}, std::move(caption), Split(words)}; }

std::vector<WordMenu> MakeMenus() {
  std::vector<WordMenu> menus;
  // The first value is the button control, which WordIndex matches on.
  menus.push_back({1216, "货物1", Words("整车 零担 重货 抛货 泡货 普货 危货 小货 倒短货 回程货 大量货 长期货 搬家货")});
  // 危险品 appears twice here; both copies get a number and WordIndex returns the first.
  menus.push_back({1217, "货物2",
                   Words("原料 配件 矿产 设备 仪器 电器 家具 建材 钢材 木材 铸件 药材 医药 食品 粮食 蔬菜 水果 "
                         "饮料 白酒 牲畜 牧产品 渔产品 化工 化肥农药 轻工产品 危险品 石油及制品 瓷器 冻品 煤炭 "
                         "机械 试剂 海鲜 电机 服装 矿石 瓜果 家禽 肉制品 纺织品 化妆品 危险品 农产品 工艺品")});
  menus.push_back(
      {1218,
       "货物3",
       {Submenu("其它", "煤炭 铁粉 焦炭 硅铁 电石 木板 板方 玻璃 烟花 树苗 蜜蜂 油漆 饲料"),
        Submenu("蔬菜", "萝卜 白菜 大蒜 洋葱 土豆 大葱 青椒 豆角"),
        Submenu("水果", "梨 桃 苹果 香蕉 桔子 甘蔗 菠萝 西瓜 哈密瓜 柿子"),
        Submenu("副食品", "牛奶 饼干 酒 白酒 啤酒 蜂蜜 豆饼 麸皮 饲料 面粉 奶粉 粉条 淀粉 羊肉 牛肉 猪肉 茶叶 "
                          "烟酒 小食品 花生米"),
        Submenu("农产品", "黄豆 芸豆 大豆 绿豆 大米 水稻 胡麻 葵花油 葵仁 杏仁 瓜籽 玉米 花生果 枸杞子 油菜籽"),
        Submenu("草木类", "苇包 苇块 苇捆 苇杆 苇子 草包 草块 草捆 草坪 原木 木材 木杆 筷子 木板 板方 鲜花 "
                          "树苗 甘草 药材 工艺帘 草帘子")}});
  menus.push_back({1219, "车长",
                   Words("4米 4.2米 4.3米 4.5米 4.8米 5米 5.8米 6米 6.2米 6.8米 7米 7.2米 7.4米 7.6米 7.8米 8米 "
                         "8.7米 8.8米 9米 9.6米 12.5米 13米 13.5米 16米 17.5米")});
  menus.push_back({1220, "车型",
                   Words("挂车 半挂车 单桥车 双桥车 高栏车 五轮车 后八轮车 前四后八车 二拖三车 二拖四车 平板车 "
                         "保温车 冷藏车 自卸车 封闭车 半封闭车 集装箱车 斯太尔车 大货车 小货车 罐车 大蓬车 底盘车")});
  menus.push_back({1222, "运费", Words("价格高 价高急走 价格面议 价格好商量 全价")});
  menus.push_back({1223, "常用短语",
                   Words("随车装 / 车已定好， / 马上装车 / 不占空间 / 请打手机， / 货在本站， / 货主在本站等， / "
                         "货主跟车， / 货主管饭， / 今天订车，明早装货， / 晚上也可以装， / 求大小车， / "
                         "装车付一半运费，货到付清。 / 货到就卸，不压车！",
                         '/')});
  menus.push_back({1224, "常用字", Words("不 占 用 空 可 以 走 上 或 是 跟 来 拉 装 的 每 在 带 也 等")});
  // Built step by step because it mixes a sub-menu, plain words and a separator. The empty entry
  // has neither word nor words, so Numbered skips it.
  WordMenu common{1225, "常用词", {Submenu("时间", "早上 晚上 上午 下午 中午 今天 明天 每天 年 月 日")}};
  for (WordEntry& entry : Words("货源： 车源： 货主 配货 长途 短途 本地 长期 专线 以上 以下 以内 左右 附近"))
    common.entries.push_back(std::move(entry));
  common.entries.push_back({});  // separator
  for (WordEntry& entry : Words("袋装 桶装 箱装")) common.entries.push_back(std::move(entry));
  menus.push_back(std::move(common));
  menus.push_back({1227, "[单位]", Words("台 部 方 件 张 箱 根 吨 立方 公斤 公里")});
  menus.push_back({1228, "[其他]", Words("长 宽 前 后 高 低 左 右 上 下 大 小 多 少 东 西 南 北 中")});
  return menus;
}

// Every word with the button of its menu, in numbering order.
const std::vector<std::pair<int, std::string>>& Numbered() {
  // Within one entry the plain word comes before any sub-words, so 货物3 is numbered sub-menu by
  // sub-menu in caption order.
  static const std::vector<std::pair<int, std::string>> words = [] {
    std::vector<std::pair<int, std::string>> all;
    for (const WordMenu& menu : WordMenus()) {
      for (const WordEntry& entry : menu.entries) {
        if (!entry.word.empty()) all.emplace_back(menu.button, entry.word);
        for (const std::string& word : entry.words) all.emplace_back(menu.button, word);
      }
    }
    return all;
  }();
  return words;
}

}  // namespace

const std::vector<WordMenu>& WordMenus() {
  static const std::vector<WordMenu> menus = MakeMenus();
  return menus;
}

// 1222 and 1223 are the buttons of 运费 and 常用短语 in MakeMenus.
bool OnWordKeyboard(const WordMenu& menu) { return menu.button != 1222 && menu.button != 1223; }

int WordCount() { return static_cast<int>(Numbered().size()); }

std::optional<std::string> WordAt(int index) {
  // Negative or past-the-end numbers give nullopt instead of indexing outside the list.
  if (index < 0 || index >= WordCount()) return std::nullopt;
  return Numbered()[static_cast<std::size_t>(index)].second;
}

// Linear scan in numbering order, so a word listed twice under one button gets its lower number.
std::optional<int> WordIndex(int button, std::string_view word) {
  const auto& all = Numbered();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].first == button && all[i].second == word) return static_cast<int>(i);
  }
  return std::nullopt;
}

const std::vector<WordKey>& KeyboardKeys() {
  // The texts are string literals, so the const char* pointers stay valid for the whole run.
  static const std::vector<WordKey> keys = {
      {1032, "1"},  {1142, "2"},  {1033, "3"},  {1143, "4"},   {1034, "5"},  {1144, "6"},  {1035, "7"},
      {1145, "8"},  {1036, "9"},  {1146, "0"},  {1037, "."},   {1147, "，"}, {1038, "。"}, {1148, "；"},
      {1039, "-"},  {1149, "-->"}, {1010, "、"}, {1011, "急"}, {1012, "需"}, {1013, "要"}, {1014, "求"},
      {1015, "有"}, {1016, "发"}, {1017, "到"}, {1018, "回"},  {1019, "去"}, {1021, "车"}, {1245, "辆"},
      {1023, "货"}, {1025, "吨"}, {1026, "米"}, {1027, "元"},  {1198, "元/吨"}};
  return keys;
}

}  // namespace ygz
