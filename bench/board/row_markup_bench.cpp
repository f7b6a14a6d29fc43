// One listing row: RowMarkup + line breaking + layout (measure and display
// list), against laying out the same text without markup. The ratio of the
// two is the cost of the markup.
#include <benchmark/benchmark.h>

#include <string>

#include "board/markup_renderer.h"
#include "board/row_markup.h"
#include "support/fixed_markup_metrics.h"

namespace {

using ygz::test::FixedMetrics;

ygz::ListingRecord Listing() {
  ygz::ListingRecord l;
  l.ID = 123456;
  l.msgType = 2;
  l.content = "郑州到北京，求9.6米厢式车，货重12吨，明天上午装货，价格面议，另有零担货物若干，长期合作优先考虑";
  l.contact = "李先生";
  l.phone = "13812345678";
  l.addTime = 1.7e12;
  return l;
}

ygz::DisplaySettings Settings() {
  ygz::DisplaySettings s;
  s.keyWords = "北京,郑州,厢式车";
  s.searchWord = "整车";
  return s;
}

ygz::RowContext Context() {
  ygz::RowContext c;
  c.listWidth = 1000;
  c.nowMs = 1700000000000LL;
  return c;
}

constexpr ygz::MarkupRect kRect{0, 0, 875, 0};

void BM_MarkupRow(benchmark::State& state) {
  const auto listing = Listing();
  const auto settings = Settings();
  const auto context = Context();
  FixedMetrics metrics;
  ygz::MarkupRenderer renderer;
  for (auto _ : state) {
    const auto row = ygz::RowMarkup::Feed(listing, settings, context);
    auto measured = renderer.Layout(metrics, row->text, kRect, ygz::kMarkupWordBreak | ygz::kMarkupCalcRect, 0);
    auto drawn = renderer.Layout(metrics, row->text, kRect, ygz::kMarkupWordBreak, 0);
    benchmark::DoNotOptimize(measured);
    benchmark::DoNotOptimize(drawn);
  }
}
BENCHMARK(BM_MarkupRow);

// The same words laid out without markup: the content with the spaces line
// breaking would give it, contact, phone and time.
void BM_PlainRow(benchmark::State& state) {
  const auto listing = Listing();
  const auto row = ygz::RowMarkup::Feed(listing, Settings(), Context());
  std::string plain;
  bool inTag = false;
  for (char c : row->text) {
    if (c == '<') inTag = true;
    if (!inTag) plain.push_back(c);
    if (c == '>') inTag = false;
  }
  FixedMetrics metrics;
  ygz::MarkupRenderer renderer;
  for (auto _ : state) {
    auto measured = renderer.Layout(metrics, plain, kRect, ygz::kMarkupWordBreak | ygz::kMarkupCalcRect, 0);
    auto drawn = renderer.Layout(metrics, plain, kRect, ygz::kMarkupWordBreak, 0);
    benchmark::DoNotOptimize(measured);
    benchmark::DoNotOptimize(drawn);
  }
}
BENCHMARK(BM_PlainRow);

}  // namespace

BENCHMARK_MAIN();
