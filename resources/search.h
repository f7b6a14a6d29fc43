#pragma once

// The keyword search's windows: tab headers created in code beside the
// main window's search panel (never the numbers of the panel's buttons).
#define IDC_SEARCH_TAB_FIRST 2460  // … 2464, one per tab
#define IDC_SEARCH_EXPORT 2466     // "导出": the shown tab's rows as a CSV file

// The search-condition dialog ("设置搜索条件").
#define IDD_SEARCH_CONDITION 1597
#define IDC_SC_TITLE 1105
#define IDC_SC_DESTINATIONS 1062
#define IDC_SC_ADD_DESTINATIONS 1064
#define IDC_SC_REMOVE_DESTINATION 1066
#define IDC_SC_CLEAR_DESTINATIONS 1067
#define IDC_SC_START_LABEL 1316
#define IDC_SC_START_CITIES 1192
#define IDC_SC_CHOOSE_START 1193  // ours: opens the start-city chooser
#define IDC_SC_KEYWORD_LABEL 1247
#define IDC_SC_KEYWORDS 1074
#define IDC_SC_SAVE 1020
#define IDC_SC_SEARCH 1026
#define IDC_SC_ADD 1246
#define IDC_SC_MODIFY 1248   // ours: not IDCANCEL, which Esc sends
#define IDC_SC_CLOSE 1249    // ours: the "X" of the title band
#define IDC_SC_COUNT 1145
#define IDC_SC_WORD_KEYBOARD 1317  // the small button beside the keywords: the word keyboard

// The saved-conditions dialog ("设置条件").
#define IDD_SAVED_SEARCHES 674
#define IDC_SS_TITLE 1105
#define IDC_SS_LIST 1323
#define IDC_SS_ADD 1032
#define IDC_SS_DELETE 1033
#define IDC_SS_MODIFY 1010
#define IDC_SS_CLOSE 1011  // ours: the "X" of the title band
