#pragma once

// Templates and controls of the city choosers and the region-list dialog.
#define IDD_PLACE_PICKER 141
#define IDD_REGION_LIST 670
#define IDD_START_CITY 671
#define IDD_CITY_POPUP 1421

// The choosers' lists and buttons.
#define IDC_PICK_PROVINCES 1060
#define IDC_PICK_COUNTIES 1061
#define IDC_PICK_CHOSEN 1062
#define IDC_PICK_CITIES 1063
#define IDC_PICK_ADD 1064
#define IDC_PICK_ALL_CITIES 1065
#define IDC_PICK_ALL_COUNTIES 1033
#define IDC_PICK_REMOVE 1066
#define IDC_PICK_CLEAR 1067
#define IDC_PICK_TITLE 1105
#define IDC_PICK_COUNT 1145

// The region-list dialog.
#define IDC_RL_TITLE 1342
#define IDC_RL_CUSTOM_LABEL 1297
#define IDC_RL_HOT 1298
#define IDC_RL_TREE 1299
#define IDC_RL_PREVIEW_LABEL 1300
#define IDC_RL_PREVIEW_HOT 1301
#define IDC_RL_PREVIEW_TREE 1302
#define IDC_RL_TOP 1315
#define IDC_RL_UP 1316
#define IDC_RL_DOWN 1317
#define IDC_RL_BOTTOM 1318
#define IDC_RL_ARROW 1343
#define IDC_RL_CLOSE 1008
#define IDC_RL_HELP_LABEL 1330
#define IDC_RL_HELP 1341
