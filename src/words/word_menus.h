#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The preset freight words of the keyboard publish window's eleven menu
// buttons and of the word keyboard, and the keys of the keyboard window.
namespace ygz {

// A menu entry: a word to insert, a sub-menu (caption and its words) or,
// with neither, a separator.
struct WordEntry {
  std::string word;
  std::string submenu;
  std::vector<std::string> words;  // of the sub-menu
};

struct WordMenu {
  int button = 0;  // the control that opens it
  std::string caption;
  std::vector<WordEntry> entries;
};

// The eleven menus in button order: 货物1 … 货物3, 车长, 车型, 运费, 常用短语,
// 常用字, 常用词, [单位], [其他].
const std::vector<WordMenu>& WordMenus();
// The menus of the word keyboard: all but 运费 and 常用短语.
bool OnWordKeyboard(const WordMenu& menu);

// Every word of every menu numbered in menu order (separators and sub-menu
// captions have no number), so that a menu command names its word.
int WordCount();
std::optional<std::string> WordAt(int index);
// The number of the first such word of the menu of that button.
std::optional<int> WordIndex(int button, std::string_view word);

// A key of the keyboard publish window: its control and the text it types.
struct WordKey {
  int id;
  const char* text;
};
const std::vector<WordKey>& KeyboardKeys();

}  // namespace ygz
