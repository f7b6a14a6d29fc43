// Resource numbers of the listing detail, the report, the short listing
// view, the favourites and the SMS group send. Dialog and control numbers
// are the product's; those marked "ours" are free numbers for the skin's
// bands, close buttons and progress texts.
#pragma once

// Listing detail (template 130)
#define IDD_LISTING_DETAIL 130
#define IDC_DETAIL_TITLE 1105
#define IDC_DETAIL_CONTENT 1029
#define IDC_DETAIL_PUBLISHER 1115
#define IDC_DETAIL_CONTACT 1170
#define IDC_DETAIL_PHONE1 1166
#define IDC_DETAIL_PHONE2 1167
#define IDC_DETAIL_PHONE3 1168
#define IDC_DETAIL_PHONE4 1169
#define IDC_DETAIL_LEVEL_ICON 1137
#define IDC_DETAIL_DEAL_ICON 1033
#define IDC_DETAIL_DEAL_LABEL 1357
#define IDC_DETAIL_REPORT 1034
#define IDC_DETAIL_KEEP 1035
#define IDC_DETAIL_ADD_CONTACT 1306
#define IDC_DETAIL_MESSAGE 3
#define IDC_DETAIL_SMS 4
#define IDC_DETAIL_CLOSE 1008
#define IDC_DETAIL_STATUS 1830  // ours

// Report (template 132)
#define IDD_REPORT 132
#define IDC_REPORT_CONTENT 1029
#define IDC_REPORT_FALSE 1036
#define IDC_REPORT_OTHER 1037
#define IDC_REPORT_POLITICAL 1038
#define IDC_REPORT_ADVERT 1042
#define IDC_REPORT_OTHER_TEXT 1040
#define IDC_REPORT_BAND 1831    // ours
#define IDC_REPORT_CLOSE 1832   // ours
#define IDC_REPORT_STATUS 1833  // ours

// Short listing view (template 1425)
#define IDD_LISTING_SUMMARY 1425
#define IDC_SUMMARY_CONTENT 1029
#define IDC_SUMMARY_CONTACT 1162
#define IDC_SUMMARY_PHONE 1163
#define IDC_SUMMARY_SET_DEAL 1032
#define IDC_SUMMARY_PUBLISH 1142
#define IDC_SUMMARY_CLOSE 1167
#define IDC_SUMMARY_BAND 1834  // ours

// Favourites (template 956)
#define IDD_FAVORITES 956
#define IDC_FAVORITES_TITLE 1330
#define IDC_FAVORITES_CLOSE 1329
#define IDC_FAVORITES_LIST 1059
#define IDC_FAVORITES_DELETE 1363
#define IDC_FAVORITES_EXPORT 1837  // ours: "导出"

// SMS group send (template 564)
#define IDD_SMS_SEND 564
#define IDC_SMS_TITLE 1359
#define IDC_SMS_CLOSE 1008
#define IDC_SMS_TO 1021
#define IDC_SMS_TO_LABEL 1241
#define IDC_SMS_HINT 1242
#define IDC_SMS_LOG 1024
#define IDC_SMS_LOG_LABEL 1286
#define IDC_SMS_TEXT 1240
#define IDC_SMS_TEXT_LABEL 1835  // ours
#define IDC_SMS_STATUS 1836      // ours
