// The commands of the main window: its menu items, the buttons and hot zones
// of its template (a control's id is its command) and its tool bar. Each
// number is written here once; the menus (main_window.rc), the tool bar, the
// feature names and the parts that connect their windows all use these
// names. Plain macros, so the resource compiler reads them too.
#pragma once

// Menu items
#define ID_BOARD_SETTINGS 1001
#define ID_BOARD_FAVOURITES 1004
#define ID_BOARD_UPGRADE 32776
#define ID_BOARD_CONTACTS 33079
#define ID_APP_ABOUT 57664
#define ID_TRAY_EXIT 32782

// Hot zones of the title band (1001 and 1004 are also the menu's settings
// and favourites; the contacts zone sends ID_BOARD_CONTACTS)
#define IDC_ZONE_SETTINGS 1001
#define IDC_ZONE_CONTACTS 1002
#define IDC_ZONE_TOOLS 1003
#define IDC_ZONE_FAVOURITES 1004
#define IDC_ZONE_HELP 1005

// Buttons of template 102 that are commands
#define IDC_FILTER_CARGO 1010
#define IDC_FILTER_VEHICLE 1011
#define IDC_PUBLISH_ONE 1013
#define IDC_PUBLISH_TWO 1014
#define IDC_ROUTE_SEARCH 1015
#define IDC_FILTER_ALL 1017
#define IDC_KEYWORD_SEARCH 1026
#define IDC_CITY_LABEL 1032
#define IDC_SEARCH_OPEN 1034
#define IDC_SEARCH_CLOSE_ALL 1035
#define IDC_SEARCH_PANEL_TOGGLE 1103
#define IDC_SEARCH_HISTORY 1104
#define IDC_PUBLISH_THREE 1142
#define IDC_SEARCH_PANEL_CLOSE 1143
#define IDC_REGION_LISTS 1300
#define IDC_SEARCH_PRESETS 1317
#define IDC_MESSAGES_A 1352
#define IDC_MESSAGES_B 1353

// Tool-bar commands
#define ID_TOOL_DISTANCE 33071
#define ID_TOOL_MAP 33072
#define ID_TOOL_ID_CHECK 33073
#define ID_TOOL_CONTRACT 33074
#define ID_TOOL_EXPRESS 33075
#define ID_TOOL_CALCULATOR 33076
#define ID_TOOL_SMS 33077
#define ID_TOOL_MORE 33078
#define ID_TOOL_NEWS 33080
#define ID_TOOL_CONTACTS 33081
#define ID_TOOL_CUSTOMISE 33082
#define ID_TOOL_MARKET 33083
