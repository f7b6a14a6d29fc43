#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include <commctrl.h>

#include "controls/ui/dialog_base.h"
#include "controls/ui/win_handles.h"
#include "market/market_figures.h"
#include "market/ui/market_chart.h"
#include "search/route_search.h"

namespace ygz::ui {

// What the market window needs of the program.
struct MarketContext {
  std::string cachePath;   // the live-feed cache
  std::string mainDbPath;  // the region directory
  std::string cityName;    // the current city, the start of every figure
  std::string cityCode;
  std::function<std::int64_t()> now;  // milliseconds since 1970
  // Starts a route search in the search panel; false when it did not start
  // (the panel told the user why).
  std::function<bool(const RouteSearch&)> startRoute;
};

// 行情: for the current city over the last 24 hours or 7 days, the cargo
// and vehicle listings to each destination province and city, re-posts
// counted once, as a bar chart and a table sorted by cargo listings. The
// window shows at once; the figures are counted on a worker and fill it in.
// A double-click on a destination (a row of the table, a province's bars)
// starts a route search for it and closes the window.
class MarketWindow final : public DialogBase {
 public:
  explicit MarketWindow(MarketContext context);
  ~MarketWindow() override;

  // The figures of the span shown have arrived.
  bool Filled() const { return filled_; }
  const MarketReport& Report() const { return report_; }
  MarketSpan Span() const { return span_; }
  void SetSpan(MarketSpan span);
  MarketChart& Chart() { return chart_; }
  HWND Table() const;
  // The hint shown instead of the figures ("" while there are figures).
  std::wstring Hint() const;
  // Starts the route search for the table's row; true when it started.
  bool SearchRow(int row);

 private:
  struct Row {
    std::string name;         // as shown
    std::string destination;  // what a route search looks for; "" for none
    bool province = false;
    MarketCount count;
  };

  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnInitDialog();
  void CreateTable();
  void Compute();
  void Show(const MarketReport& report);
  void ShowHint(const std::wstring& hint);
  void FillTable();
  LRESULT OnTableDraw(NMLVCUSTOMDRAW& draw);
  std::wstring SpanText() const;

  MarketContext context_;
  MarketSpan span_ = MarketSpan::kDay;
  MarketReport report_;
  std::vector<Row> rows_;
  bool filled_ = false;
  std::uint64_t generation_ = 0;
  MarketChart chart_;
  OwnedFont tableFont_;
  OwnedFont boldFont_;
  OwnedFont hintFont_;
};

}  // namespace ygz::ui
