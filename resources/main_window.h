// Resource numbers of the main window (template 102), its pop-ups, menus,
// skin images and tray icons. The numbers are the product's; those marked
// "ours" are free numbers for skin pieces the product leaves to us.
#pragma once

// The commands of its menus, buttons and tool bar
#include "board_command_ids.h"
// The program's skinned message box (template 1460)
#include "message_box.h"

// Templates
#define IDD_LISTING_BOARD 102
#define IDD_NET_ERROR_NOTICE 443
#define IDD_EXIT_CONFIRM 1424

// Strings
#define IDS_ABOUTBOX 101

// Menus (their commands: board_command_ids.h)
#define IDR_BOARD_MENU 161
#define IDR_TRAY_MENU 316

// Icons (128 is the program's icon)
#define IDI_BOARD_OFFLINE 610

// Controls of template 102 (those that are commands: board_command_ids.h)
#define IDC_BOARD_TITLE 1000
#define IDC_BOARD_MAXIMISE 1006
#define IDC_BOARD_MINIMISE 1007
#define IDC_BOARD_HIDE 1008
#define IDC_BOARD_MENU 1009
#define IDC_FONT_SMALLER 1018
#define IDC_FONT_LARGER 1019
#define IDC_SCROLL 1020
#define IDC_CITY_SWITCH 1021
#define IDC_MASK 1022
#define IDC_HIDE_DEALT 1023
#define IDC_HIDE_OWN 1024
#define IDC_LIST_AREA 1059
#define IDC_KEYWORD_COMBO 1074
#define IDC_FONT_LABEL 1094
#define IDC_SPLITTER 1102
#define IDC_REGION_FRAME 1105
#define IDC_WEATHER_TEXT 1122
#define IDC_COUNT_CAPTION 1125
#define IDC_SEARCH_COUNT 1126
#define IDC_WEATHER_AREA 1141
#define IDC_FEED_COUNT 1144
#define IDC_WEATHER_PICTURE 1248
#define IDC_REGION_SIDE 1296
#define IDC_HOT_REGION_LABEL 1297
#define IDC_HOT_REGIONS 1298
#define IDC_REGION_TREE 1299

// Created in code
#define IDC_FEED_LIST 123
#define IDC_SEARCH_LIST 124

// Controls of template 443 and 1424
#define IDC_NOTICE_TEXT 1450
#define IDC_NOTICE_RECONNECT 1451
#define IDC_EXIT_TEXT 1452
#define IDC_NOTICE_BAND 1453  // ours
#define IDC_NOTICE_CLOSE 1454 // ours
#define IDC_EXIT_BAND 1455    // ours
#define IDC_EXIT_CLOSE 1456   // ours

// Skin images (resource type "PNG")
#define IDP_HOT_REGIONS 941
#define IDP_TITLE 1015
#define IDP_MENU_HOVER 1024
#define IDP_MENU 1025
#define IDP_MINIMISE_HOVER 1026
#define IDP_MINIMISE 1027
#define IDP_MAXIMISE 1028
#define IDP_MAXIMISE_HOVER 1029
#define IDP_HIDE 1030
#define IDP_HIDE_HOVER 1031
#define IDP_FONT_LARGER_HOVER 1016
#define IDP_FONT_LARGER 1017
#define IDP_FONT_SMALLER 1018
#define IDP_FONT_SMALLER_HOVER 1019
#define IDP_SEARCH 898
#define IDP_SEARCH_HOVER 899
#define IDP_PRESETS 894
#define IDP_PRESETS_HOVER 895
#define IDP_PANEL_OPEN 902
#define IDP_PANEL_OPEN_HOVER 900
#define IDP_PANEL_CLOSE 893
#define IDP_PANEL_CLOSE_HOVER 901
#define IDP_CLOSE_ALL 897
#define IDP_CLOSE_ALL_HOVER 896
#define IDP_BAND_TOP 1040       // ours
#define IDP_BAND_BOTTOM 1041    // ours
#define IDP_MESSAGES 1042       // ours
#define IDP_MESSAGES_HOVER 1043 // ours
#define IDP_MESSAGES_MORE 1044  // ours
#define IDP_MESSAGES_MORE_HOVER 1045 // ours

// Tool-bar images (resource type "PNG"): normal, hover
#define IDP_TOOL_ALL 980
#define IDP_TOOL_ALL_HOVER 979
#define IDP_TOOL_VEHICLE 1010
#define IDP_TOOL_VEHICLE_HOVER 1009
#define IDP_TOOL_CARGO 1012
#define IDP_TOOL_CARGO_HOVER 1011
#define IDP_TOOL_SEARCH 1014
#define IDP_TOOL_SEARCH_HOVER 1013
#define IDP_TOOL_PUBLISH1 982
#define IDP_TOOL_PUBLISH1_HOVER 981
#define IDP_TOOL_PUBLISH2 984
#define IDP_TOOL_PUBLISH2_HOVER 983
#define IDP_TOOL_PUBLISH3 986
#define IDP_TOOL_PUBLISH3_HOVER 985
#define IDP_TOOL_EXPRESS 987
#define IDP_TOOL_EXPRESS_HOVER 988
#define IDP_TOOL_CONTRACT 990
#define IDP_TOOL_CONTRACT_HOVER 989
#define IDP_TOOL_CALC 992
#define IDP_TOOL_CALC_HOVER 991
#define IDP_TOOL_DISTANCE 994
#define IDP_TOOL_DISTANCE_HOVER 993
#define IDP_TOOL_MAP 996
#define IDP_TOOL_MAP_HOVER 995
#define IDP_TOOL_SMS 998
#define IDP_TOOL_SMS_HOVER 997
#define IDP_TOOL_IDCHECK 1000
#define IDP_TOOL_IDCHECK_HOVER 999
#define IDP_TOOL_NEWS 1002
#define IDP_TOOL_NEWS_HOVER 1001
#define IDP_TOOL_CONTACTS 1003
#define IDP_TOOL_CONTACTS_HOVER 1004
#define IDP_TOOL_MARKET 1021
#define IDP_TOOL_MARKET_HOVER 1020
#define IDP_TOOL_MORE 1006
#define IDP_TOOL_MORE_HOVER 1005
#define IDP_TOOL_CUSTOMISE 1008
#define IDP_TOOL_CUSTOMISE_HOVER 1007
