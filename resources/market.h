// Resource numbers of the market window (ours: free numbers).
#pragma once

#define IDD_MARKET 1860
#define IDC_MARKET_TITLE 1861
#define IDC_MARKET_CLOSE 1862
#define IDC_MARKET_DAY 1863
#define IDC_MARKET_WEEK 1864
#define IDC_MARKET_STATUS 1865
#define IDC_MARKET_HINT 1866
#define IDC_MARKET_CHART 1867
#define IDC_MARKET_TABLE 1868
