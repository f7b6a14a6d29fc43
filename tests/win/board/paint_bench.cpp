// Painting 30 listing rows into a memory bitmap: RowMarkup + line breaking +
// layout + GDI painting per row, against DrawText of the same text without
// markup. Prints microseconds per row and the ratio.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <windows.h>

#include "board/line_breaking.h"
#include "board/row_markup.h"
#include "board/ui/gdi_markup_painter.h"
#include "board/ui/html_list_common.h"
#include "controls/ui/win_text.h"

namespace {

// Every listing has the same long content, contact and phone, so each row costs the same. msgType
// alternates 1, 2, 1… and IDs run from 1000.
ygz::ListingRecord Listing(int i) {
  ygz::ListingRecord l;
  l.ID = 1000 + i;
  l.msgType = 1 + i % 2;
  l.content = "郑州到北京，求9.6米厢式车，货重12吨，明天上午装货，价格面议，另有零担货物若干，长期合作优先";
  l.contact = "李先生";
  l.phone = "13812345678";
  l.addTime = 1.7e12;
  return l;
}

}  // namespace

int main() {
  // The bitmap is 30 × 60 = 1800 pixels tall, one 60-pixel band per row; row i draws from i*60+5
  // to i*60+60, so row 2 covers 125 to 180.
  const ygz::ui::MemoryDc buffer(ygz::ui::WindowDc().Get(), 1000, 30 * 60);
  HDC dc = buffer.Dc();
  const ygz::ui::OwnedFont font = ygz::ui::CreateListFont(12, L"\u5b8b\u4f53");
  const ygz::ui::ScopedSelect selectFont(dc, font.Get());

  ygz::DisplaySettings settings;
  settings.keyWords = "北京,郑州";
  ygz::RowContext context;
  context.listWidth = 1000;
  context.nowMs = 1700000000000LL;
  std::vector<ygz::ListingRecord> listings;
  for (int i = 0; i < 30; ++i) listings.push_back(Listing(i));
  ygz::MarkupRenderer renderer;

  // 200 rounds of 30 rows are 6000 rows, and each elapsed time is divided by 6000 to give
  // microseconds per row.
  constexpr int kRounds = 200;
  using Clock = std::chrono::steady_clock;
  const auto markupStart = Clock::now();
  for (int round = 0; round < kRounds; ++round) {
    for (int i = 0; i < 30; ++i) {
      // Markup is rebuilt in every round, so its cost counts in the timing along with breaking,
      // layout and painting.
      const auto row = ygz::RowMarkup::Feed(listings[static_cast<std::size_t>(i)], settings, context);
      RECT rect{50, i * 60 + 5, 975, i * 60 + 60};
      ygz::ui::DrawMarkup(dc, renderer, row->text, rect, DT_WORDBREAK);
    }
  }
  const double markupUs =
      std::chrono::duration<double, std::micro>(Clock::now() - markupStart).count() / (kRounds * 30);

  std::vector<std::wstring> plain;
  // The plain strings join content, contact, phone and a fixed time, and are widened before the
  // timer starts so conversion is not measured.
  for (const auto& l : listings) plain.push_back(ygz::ui::Widen(l.content + l.contact + l.phone + " [08:05]"));
  const auto plainStart = Clock::now();
  for (int round = 0; round < kRounds; ++round) {
    for (int i = 0; i < 30; ++i) {
      RECT rect{50, i * 60 + 5, 975, i * 60 + 60};
      const auto& text = plain[static_cast<std::size_t>(i)];
      DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, DT_WORDBREAK | DT_NOPREFIX);
    }
  }
  const double plainUs =
      std::chrono::duration<double, std::micro>(Clock::now() - plainStart).count() / (kRounds * 30);

  std::printf("markup row (RowMarkup + breaking + layout + paint): %.1f us/row\n", markupUs);
  std::printf("plain DrawText row: %.1f us/row\n", plainUs);
  // A ratio above 1 means a marked-up row costs more than DrawText of the same text.
  std::printf("ratio: %.2f\n", markupUs / plainUs);
  return 0;
}
