#pragma once

// The keyword search's windows: tab headers created in code beside the
// main window's search panel (never the numbers of the panel's buttons).
#define IDC_SEARCH_TAB_FIRST 2460  // … 2464, one per tab
