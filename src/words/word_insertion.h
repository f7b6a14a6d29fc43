#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Typing a word into a field at an insertion index counted in bytes of GBK
// text (a Chinese character counts two), as the word keyboard does.
namespace ygz {

struct CaretText {
  std::string text;
  std::size_t index = 0;  // bytes of GBK text before the caret
};

// The word inserted at index (an index beyond the end counts as the end;
// an index inside a character as the start of that character); the index
// moves behind the word.
CaretText InsertWord(std::string_view text, std::size_t index, std::string_view word);
// The character before index removed (a Chinese character as a whole);
// nothing at index 0.
CaretText DeleteBack(std::string_view text, std::size_t index);
// The number of characters before a GBK byte index (for an edit control's
// caret), and back.
std::size_t CharactersBefore(std::string_view text, std::size_t index);
std::size_t GbkIndexOf(std::string_view text, std::size_t characters);

}  // namespace ygz
