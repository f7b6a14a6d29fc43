/*
 * Runs the market dialog: day and week choices, a status line, a hint label, a MarketChart of
 * provinces and a list view of provinces with their cities. Compute hands a copy of MarketFigures
 * to a background task; when its result belongs to the latest request, Show turns it into rows_,
 * each province row followed by its city rows, plus one chart group per province, or ShowHint puts
 * a message in place of both. rows_ is read by the custom draw and by SearchRow, which turns a
 * double-click into a route search.
 */
#include "market/ui/market_window.h"

#include <commctrl.h>

#include "controls/ui/dialog_skin.h"
#include "controls/ui/win_text.h"
#include "market.h"
#include "market/destination_places.h"
#include "platform/wide_text.h"

namespace ygz::ui {

namespace {

// Client layout in pixels: the chart takes x 12 to 392 and the table x 404 to 748, both from y 72
// to 488, below the caption band and the span controls.
constexpr int kWidth = 760;
constexpr int kHeight = 500;
constexpr int kBandHeight = 30;
constexpr int kTop = 72;
constexpr RECT kChartRect{12, kTop, 12 + 380, kHeight - 12};
constexpr RECT kTableRect{404, kTop, kWidth - 12, kHeight - 12};
constexpr COLORREF kProvinceRow = RGB(0xEE, 0xF3, 0xFA);

void AddColumn(HWND table, int index, const wchar_t* title, int width, int format) {
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  column.fmt = format;
  column.cx = width;
  column.pszText = const_cast<wchar_t*>(title);
  SendMessageW(table, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

void SetCell(HWND table, int row, int column, const std::string& text) {
  std::wstring wide = Widen(text);
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = wide.data();
  SendMessageW(table, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

}  // namespace

MarketWindow::MarketWindow(MarketContext context) : DialogBase(IDD_MARKET), context_(std::move(context)) {}

MarketWindow::~MarketWindow() { DestroyWindowNow(); }

HWND MarketWindow::Table() const { return Item(IDC_MARKET_TABLE); }

std::wstring MarketWindow::Hint() const {
  HWND hint = Item(IDC_MARKET_HINT);
  if (!hint || !IsWindowVisible(hint)) return {};
  return Widen(GetWindowTextUtf8(hint));
}

std::wstring MarketWindow::SpanText() const { return span_ == MarketSpan::kWeek ? L"近7天" : L"近24小时"; }

// The chart and the table are created before Compute, because Compute can call ShowHint at once,
// which sends messages to both.
void MarketWindow::OnInitDialog() {
  SetWindowTextW(Handle(), L"行情");
  SetWindowPos(Handle(), nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER);
  MoveWindow(Item(IDC_MARKET_TITLE), 0, 0, kWidth, kBandHeight, FALSE);
  MoveWindow(Item(IDC_MARKET_CLOSE), kWidth - 40, 1, 39, 27, FALSE);
  MoveWindow(Item(IDC_MARKET_DAY), 14, 42, 84, 20, FALSE);
  MoveWindow(Item(IDC_MARKET_WEEK), 104, 42, 70, 20, FALSE);
  MoveWindow(Item(IDC_MARKET_STATUS), 184, 44, kWidth - 196, 18, FALSE);
  MoveWindow(Item(IDC_MARKET_HINT), kChartRect.left + 40, 180, kWidth - 2 * (kChartRect.left + 40), 90, FALSE);
  hintFont_.Reset(CreateFontW(-15, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0,
                              L"Microsoft YaHei"));
  SendMessageW(Item(IDC_MARKET_HINT), WM_SETFONT, reinterpret_cast<WPARAM>(hintFont_.Get()), FALSE);
  // Day is checked first to match span_'s initial value.
  CheckRadioButton(Handle(), IDC_MARKET_DAY, IDC_MARKET_WEEK, IDC_MARKET_DAY);
  chart_.Create(Handle(), kChartRect, IDC_MARKET_CHART);
  chart_.OnActivate([this](int group) {
    // The chart's groups are the provinces, in the table's order.
    for (int row = 0, province = -1; row < static_cast<int>(rows_.size()); ++row) {
      // Counts province rows until the one at the chart's index: with rows P0, city, city, P1,
      // group 1 is row 3.
      if (rows_[static_cast<std::size_t>(row)].province && ++province == group) {
        SearchRow(row);
        return;
      }
    }
  });
  CreateTable();
  CentreOverOwner();
  Compute();
}

void MarketWindow::CreateTable() {
  const RECT& r = kTableRect;
  HWND table = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                                   LVS_NOSORTHEADER,
                               r.left, r.top, r.right - r.left, r.bottom - r.top, Handle(),
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_MARKET_TABLE)),
                               GetModuleHandleW(nullptr), nullptr);
  SendMessageW(table, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  tableFont_.Reset(CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0,
                               L"Microsoft YaHei"));
  boldFont_.Reset(CreateFontW(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0,
                              L"Microsoft YaHei"));
  SendMessageW(table, WM_SETFONT, reinterpret_cast<WPARAM>(tableFont_.Get()), FALSE);
  // Leaves room for a vertical scroll bar so the three 70-pixel number columns and the destination
  // column fit without horizontal scrolling.
  const int width = r.right - r.left - GetSystemMetrics(SM_CXVSCROLL) - 6;
  AddColumn(table, 0, L"目的地", width - 3 * 70, LVCFMT_LEFT);
  AddColumn(table, 1, L"有货求车", 70, LVCFMT_RIGHT);
  AddColumn(table, 2, L"有车求货", 70, LVCFMT_RIGHT);
  AddColumn(table, 3, L"货车比", 70, LVCFMT_RIGHT);
}

void MarketWindow::SetSpan(MarketSpan span) {
  // The buttons are set even when the span is unchanged, keeping them in step with a call made
  // from code; only a change recomputes.
  CheckRadioButton(Handle(), IDC_MARKET_DAY, IDC_MARKET_WEEK,
                   span == MarketSpan::kWeek ? IDC_MARKET_WEEK : IDC_MARKET_DAY);
  if (span == span_) return;
  span_ = span;
  Compute();
}

void MarketWindow::Compute() {
  // filled_ stays false until figures arrive, and each call takes a new generation so results of
  // earlier requests are dropped when they come back.
  filled_ = false;
  const std::uint64_t generation = ++generation_;
  // Without a city there is nothing to count, so the hint shows at once and the window counts as
  // filled.
  if (context_.cityName.empty()) {
    ShowHint(L"还没有选择城市。\n请先在主窗口选择城市，信息到达后再打开行情。");
    filled_ = true;
    return;
  }
  SetWindowTextW(Item(IDC_MARKET_STATUS), (Widen(context_.cityName) + L"出发 · " + SpanText() + L"：正在统计…").c_str());
  // The task gets its own copies of the figures object, span and time, so the worker reads no
  // window member; without a clock, now is 0.
  const MarketFigures figures(context_.cachePath, context_.mainDbPath);
  const MarketSpan span = span_;
  const std::int64_t now = context_.now ? context_.now() : 0;
  Tasks().Run<MarketReport>(
      "market figures", [figures, span, now] { return figures.Compute(span, now); },
      [this, generation](MarketReport& report) {
        if (generation != generation_) return;  // the span changed meanwhile
        Show(report);
      });
}

void MarketWindow::Show(const MarketReport& report) {
  // The report is kept and filled_ set even when a hint follows, so Report() and Filled() describe
  // the last result.
  report_ = report;
  filled_ = true;
  const std::wstring city = Widen(context_.cityName);
  // read is false when the cache could not be opened, prepared or stepped through.
  if (!report.read) {
    ShowHint(L"无法读取本地的信息缓存。\n请稍后再打开行情。");
    return;
  }
  if (report.provinces.empty()) {
    ShowHint(L"本地缓存里还没有" + city + L"出发、" + SpanText() +
             L"发布的信息。\n保持在线一会儿，等信息到达后再来看行情。");
    return;
  }
  SetWindowTextW(Item(IDC_MARKET_STATUS),
                 (city + L"出发 · " + SpanText() + L"：有货求车 " + std::to_wstring(report.total.cargo) +
                  L" 条，有车求货 " + std::to_wstring(report.total.vehicle) + L" 条（重发只计一次，共收到 " +
                  std::to_wstring(report.copies) + L" 条）")
                     .c_str());
  rows_.clear();
  std::vector<MarketChart::Group> groups;
  for (const MarketProvince& province : report.provinces) {
    const bool other = province.name == kOtherProvince;
    // Province rows search the province itself, except 其他, which has no destination to search.
    rows_.push_back({province.name, other ? std::string() : province.name, true, province.count});
    groups.push_back({province.name, province.count});
    for (const MarketCity& place : province.cities) {
      std::string destination = place.name;
      // A kWholeProvince city searches its province, and kNoDestination under 其他 gets no
      // destination; city names are shown indented by four spaces.
      if (place.name == kWholeProvince) destination = province.name;
      if (other && place.name == kNoDestination) destination.clear();
      rows_.push_back({"    " + place.name, destination, false, place.count});
    }
  }
  // ShowHint may have hidden the chart and table, so they are shown again.
  ShowWindow(Item(IDC_MARKET_HINT), SW_HIDE);
  ShowWindow(chart_.Handle(), SW_SHOW);
  ShowWindow(Table(), SW_SHOW);
  // Groups are added in the same order as the province rows, which the chart's activation handler
  // depends on.
  chart_.SetGroups(std::move(groups));
  FillTable();
}

void MarketWindow::ShowHint(const std::wstring& hint) {
  // rows_ is emptied along with the table and chart, so SearchRow and the custom draw find no
  // rows.
  rows_.clear();
  SendMessageW(Table(), LVM_DELETEALLITEMS, 0, 0);
  chart_.SetGroups({});
  ShowWindow(chart_.Handle(), SW_HIDE);
  ShowWindow(Table(), SW_HIDE);
  const std::wstring city = Widen(context_.cityName);
  SetWindowTextW(Item(IDC_MARKET_STATUS), (city.empty() ? SpanText() : city + L"出发 · " + SpanText()).c_str());
  SetWindowTextW(Item(IDC_MARKET_HINT), hint.c_str());
  ShowWindow(Item(IDC_MARKET_HINT), SW_SHOW);
}

void MarketWindow::FillTable() {
  HWND table = Table();
  // Redraw is off while the table is rebuilt, then the whole table is invalidated once.
  SendMessageW(table, WM_SETREDRAW, FALSE, 0);
  SendMessageW(table, LVM_DELETEALLITEMS, 0, 0);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Row& row = rows_[i];
    std::wstring name = Widen(row.name);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(i);
    item.pszText = name.data();
    const int index = static_cast<int>(SendMessageW(table, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    SetCell(table, index, 1, std::to_string(row.count.cargo));
    SetCell(table, index, 2, std::to_string(row.count.vehicle));
    SetCell(table, index, 3, CargoPerVehicleText(row.count));
  }
  SendMessageW(table, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(table, nullptr, TRUE);
}

bool MarketWindow::SearchRow(int row) {
  // False for a row outside rows_ (NM_DBLCLK reports -1 off the rows), no route starter, a row
  // without destination, or a search that did not start; the dialog closes only when the search
  // started.
  if (row < 0 || row >= static_cast<int>(rows_.size()) || !context_.startRoute) return false;
  const Row& chosen = rows_[static_cast<std::size_t>(row)];
  if (chosen.destination.empty()) return false;
  // A search from the current city to the row's destination alone, with the last field left empty.
  const RouteSearch route{context_.cityName, context_.cityCode, {chosen.destination}, ""};
  if (!context_.startRoute(route)) return false;
  End(IDOK);
  return true;
}

// Province rows bold on a tint, so the cities read as theirs.
LRESULT MarketWindow::OnTableDraw(NMLVCUSTOMDRAW& draw) {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
      const auto row = static_cast<std::size_t>(draw.nmcd.dwItemSpec);
      if (row < rows_.size() && rows_[row].province) {
        draw.clrTextBk = kProvinceRow;
        // CDRF_NEWFONT tells the list view a new font was selected into the item's DC.
        SelectObject(draw.nmcd.hdc, boldFont_.Get());
        return CDRF_NEWFONT;
      }
      return CDRF_DODEFAULT;
    }
  }
  return CDRF_DODEFAULT;
}

INT_PTR MarketWindow::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog();
      return TRUE;
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wparam);
      SetBkMode(dc, TRANSPARENT);
      // The hint label uses the muted text colour, other statics the normal one, all on the dialog
      // background.
      SetTextColor(dc, reinterpret_cast<HWND>(lparam) == Item(IDC_MARKET_HINT) ? skin::kMutedText : skin::kText);
      SetBkColor(dc, skin::kBackground);
      return reinterpret_cast<INT_PTR>(BackgroundBrush());
    }
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_MARKET_DAY:
          if (HIWORD(wparam) == BN_CLICKED) SetSpan(MarketSpan::kDay);
          return TRUE;
        case IDC_MARKET_WEEK:
          if (HIWORD(wparam) == BN_CLICKED) SetSpan(MarketSpan::kWeek);
          return TRUE;
        // Escape and the close button both end the dialog with IDCANCEL.
        case IDCANCEL:
        case IDC_MARKET_CLOSE:
          End(IDCANCEL);
          return TRUE;
      }
      return FALSE;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lparam);
      if (header->idFrom != IDC_MARKET_TABLE) return FALSE;
      if (header->code == NM_DBLCLK) {
        SearchRow(reinterpret_cast<NMITEMACTIVATE*>(lparam)->iItem);
        return TRUE;
      }
      if (header->code == NM_CUSTOMDRAW) return Reply(OnTableDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(lparam)));
      return FALSE;
    }
    case WM_DRAWITEM:
      return DrawDialogCaption(lparam, IDC_MARKET_TITLE, IDC_MARKET_CLOSE, L"行情 — 各地货源车源", 20);
  }
  return FALSE;
}

}  // namespace ygz::ui
