// Resource numbers of the tools: the identity-card check (template 554),
// the express tool (templates 570 and, ours, 1571), the contract templates
// (595), the web map (954) and the news window (698). Dialog and control
// numbers are the product's; those marked "ours" are free numbers.
#pragma once

// Controls several tool windows share
#define IDC_TOOL_CLOSE 1008

// Identity-card check (template 554); its other controls are made at run time
#define IDD_ID_CARD_CHECK 554
#define IDC_ID_CARD_TITLE 1359
#define IDC_ID_CARD_PHOTO_FRAME 1237
#define IDC_ID_CARD_NAME 1021
#define IDC_ID_CARD_NUMBER 1024
#define IDC_ID_CARD_AGREE 1025
#define IDC_ID_CARD_SEX 1026
#define IDC_ID_CARD_BIRTH 1027
#define IDC_ID_CARD_ADDRESS 1092
#define IDC_ID_CARD_KNOWN_NUMBER 1093
#define IDC_ID_CARD_NAME_LABEL 1105
#define IDC_ID_CARD_NUMBER_LABEL 1106
#define IDC_ID_CARD_AGREE_LABEL 1107
#define IDC_ID_CARD_SEX_LABEL 1108
#define IDC_ID_CARD_BIRTH_LABEL 1116
#define IDC_ID_CARD_ADDRESS_LABEL 1110
#define IDC_ID_CARD_KNOWN_NUMBER_LABEL 1111
#define IDC_ID_CARD_BALANCE 1112
#define IDC_ID_CARD_PRICE 1113
#define IDC_ID_CARD_CHECK_BOTH 1032
#define IDC_ID_CARD_CHECK_NUMBER 1142

// Express courier choice (template 570): radio buttons 1036 to 1096
#define IDD_EXPRESS_COMPANY 570
#define IDC_EXPRESS_TITLE 1106
#define IDC_EXPRESS_STATUS 1247
#define IDC_EXPRESS_FIRST_COURIER 1036
#define IDC_EXPRESS_LAST_COURIER 1096

// Express query (template 1571, ours)
#define IDD_EXPRESS_QUERY 1571
#define IDC_EXPRESS_QUERY_TITLE 1106
#define IDC_EXPRESS_WAYBILL 1021
#define IDC_EXPRESS_CODE_LABEL 1246
#define IDC_EXPRESS_CODE 1244
#define IDC_EXPRESS_PICTURE 1243
#define IDC_EXPRESS_TRACE 1059
#define IDC_EXPRESS_CREDIT 1107

// Contract templates (template 595): IDOK and four more template buttons
#define IDD_CONTRACT_TEMPLATES 595
#define IDC_CONTRACT_TITLE 1700  // ours
#define IDC_CONTRACT_2 1142
#define IDC_CONTRACT_3 1010
#define IDC_CONTRACT_4 1032
#define IDC_CONTRACT_5 1011
#define IDC_CONTRACT_DONE 1012

// Web map (template 954) and news window (template 698)
#define IDD_WEB_MAP 954
#define IDD_NEWS_POPUP 698
#define IDC_WEB_TITLE 1701  // ours
#define IDC_WEB_BROWSER 1327
#define IDC_WEB_STATUS 1702  // ours: where the page went when no browser shows it here
#define IDC_WEB_ADDRESS 1703  // ours: the page's address, read-only, for copying
#define IDC_NEWS_MINIMISE 1011
#define IDC_NEWS_CLOSE 1032
