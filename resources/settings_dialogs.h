// Resource numbers of the settings dialog (template 134 with its pages 135
// and 106), the tool-bar customisation (template 137, menu 233) and the
// alert sounds. Dialog, control and menu numbers are the product's; those
// marked "ours" are free numbers for the skin's bands and close buttons.
#pragma once

// Alert sounds (resource type "WAVE"), "声音1" … "声音6"
#define IDW_ALERT1 306
#define IDW_ALERT2 307
#define IDW_ALERT3 308
#define IDW_ALERT4 309
#define IDW_ALERT5 310
#define IDW_ALERT6 311

// Settings dialog (template 134)
#define IDD_SETTINGS 134
#define IDC_SETTINGS_TABS 1044
#define IDC_SETTINGS_BAND 1700   // ours
#define IDC_SETTINGS_CLOSE 1701  // ours

// General page (template 135)
#define IDD_GENERAL_SETTINGS 135
#define IDC_GENERAL_FONT_FACE 1161
#define IDC_GENERAL_FONT_SIZE 1162
#define IDC_GENERAL_KEYWORDS 1304
#define IDC_GENERAL_WATCHED_COLOUR 1055
#define IDC_GENERAL_SEARCH_COLOUR 1054
#define IDC_GENERAL_TEXT_COLOUR 1061
#define IDC_GENERAL_PHONE_COLOUR 1058
#define IDC_GENERAL_BACK_COLOUR 1059
#define IDC_GENERAL_PUBLISH_SOUND_ON 1052
#define IDC_GENERAL_PUBLISH_SOUND 1049
#define IDC_GENERAL_MATCH_SOUND_ON 1053
#define IDC_GENERAL_MATCH_SOUND 1051
#define IDC_GENERAL_REGION_LEFT 1036
#define IDC_GENERAL_REGION_RIGHT 1037
#define IDC_GENERAL_FOLD_REPOSTS 1703

// Account page (template 106)
#define IDD_ACCOUNT_PAGE 106
#define IDC_ACCOUNT_NAME 1429
#define IDC_ACCOUNT_PASSWORD 1431
#define IDC_ACCOUNT_USER_ID 1319
#define IDC_ACCOUNT_PHONE 1163
#define IDC_ACCOUNT_MOBILE 1320
#define IDC_ACCOUNT_ADDRESS 1321
#define IDC_ACCOUNT_REMEMBER_PASS 1427
#define IDC_ACCOUNT_AUTO_LOGIN 1428
#define IDC_ACCOUNT_BOOT_START 1022
#define IDC_ACCOUNT_LINK 1106
#define IDC_ACCOUNT_HOTLINE 1107
#define IDC_ACCOUNT_LEVEL_LABEL 1113

// Tool-bar customisation (template 137)
#define IDD_TOOLBAR_CUSTOMIZE 137
#define IDC_TOOLS_SHOWN 1146
#define IDC_TOOLS_AVAILABLE 1060
#define IDC_TOOLS_MOVE_RIGHT 1
#define IDC_TOOLS_MOVE_LEFT 2
#define IDC_TOOLS_REMOVE 1311
#define IDC_TOOLS_CLOSE 1165
#define IDC_TOOLS_BAND 1702  // ours
#define IDR_TOOLS_MENU 233
#define ID_TOOLS_MENU_REMOVE 32777
