#pragma once

// Markup metrics without a font: eight pixels a column (GBK width), nine
// when bold; lines 16 pixels high, like a 16-pixel CJK font.
#include <string_view>

#include "board/markup_renderer.h"
#include "text/code_page.h"

namespace ygz::test {

class FixedMetrics : public MarkupMetrics {
 public:
  int TextWidth(std::string_view utf8, int style) override {
    return static_cast<int>(GbkWidth(utf8)) * ((style & kMarkupBold) ? 9 : 8);
  }
  int LineHeight() override { return 16; }
};

}  // namespace ygz::test
