#include "board/display_settings.h"

#include "board/markup_tokenizer.h"

namespace ygz {

unsigned ParseRgb(const std::string& rrggbb) {
  std::string_view text(rrggbb);
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  return ReadHexColour(text);
}

}  // namespace ygz
