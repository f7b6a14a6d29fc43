// Resource numbers of the contacts and messages windows: the notice pop-up
// (template 1426). Dialog numbers are the product's; those marked "ours"
// are free numbers for the skin's bands, close buttons and labels.
#pragma once

// Notice pop-up (template 1426)
#define IDD_NOTICE_POPUP 1426
#define IDC_NOTICE_POPUP_BAND 1800     // ours
#define IDC_NOTICE_POPUP_CLOSE 1801    // ours
#define IDC_NOTICE_POPUP_KIND 1802     // ours: "提示:", "通知:" or "警告:"
#define IDC_NOTICE_POPUP_TEXT 1803     // ours
#define IDC_NOTICE_POPUP_LINK 1804     // ours: "详情"

// Message window (template 107): the chat and the system tab
#define IDD_MESSAGE_WINDOW 107
#define IDC_MSG_REFRESH 1334
#define IDC_MSG_DELETE 1335
#define IDC_MSG_BAND 1810          // ours
#define IDC_MSG_CLOSE 1811         // ours
#define IDC_MSG_TABS 1812          // ours
#define IDC_MSG_PARTNERS 1813      // ours
#define IDC_MSG_CONVERSATION 1814  // ours
#define IDC_MSG_COMPOSE 1815       // ours
#define IDC_MSG_SEND 1816          // ours: "发送"
#define IDC_MSG_CLEAR 1817         // ours: "清空"
#define IDC_MSG_SUMMARY 1818       // ours
#define IDC_MSG_SYSTEM_LIST 1819   // ours
#define IDC_MSG_STATUS 1820        // ours

// Address book (template 111) and the add dialog (template 1428); both use
// the detail fields 1157 ... 1155
#define IDD_ADDRESS_BOOK 111
#define IDD_CONTACT_ADD 1428
#define IDC_ADDR_LIST 1140
#define IDC_ADDR_ADD 1032
#define IDC_ADDR_DELETE 1033
#define IDC_ADDR_SEARCH_TEXT 1304
#define IDC_ADDR_SEARCH 1303
#define IDC_ADDR_NAME 1157
#define IDC_ADDR_COMPANY 1152
#define IDC_ADDR_MOBILE 1153
#define IDC_ADDR_PHONE 1154
#define IDC_ADDR_EMAIL 1301
#define IDC_ADDR_URL 1022
#define IDC_ADDR_CITY 1321
#define IDC_ADDR_ADD_CITY 1023
#define IDC_ADDR_ADDRESS 1358
#define IDC_ADDR_OTHER 1155
#define IDC_ADDR_EDIT 1340
#define IDC_ADDR_SAVE 1010
#define IDC_ADDR_OK 1348
#define IDC_ADDR_CLOSE 1166
#define IDC_ADDR_TITLE 1115
#define IDC_ADDR_BAND 1830     // ours
#define IDC_ADDR_STATUS 1831   // ours
#define IDC_ADDR_LABEL 1832    // ours: the detail fields' labels (IDs not read)
#define IDC_ADDR_DIAL_MOBILE 1876  // ours: "拨打" beside the mobile number
#define IDC_ADDR_COPY_MOBILE 1877  // ours: "复制" beside the mobile number
#define IDC_ADDR_DIAL_PHONE 1878   // ours: "拨打" beside the fixed-line number
#define IDC_ADDR_COPY_PHONE 1879   // ours: "复制" beside the fixed-line number
#define IDC_ADDR_EXPORT 1880       // ours: "导出"

// A number no program took for dialling (ours): the number, selected for
// copying, and "复制".
#define IDD_DIAL_FALLBACK 1870
#define IDC_DIAL_BAND 1871
#define IDC_DIAL_CLOSE 1872
#define IDC_DIAL_TEXT 1873
#define IDC_DIAL_NUMBER 1874
#define IDC_DIAL_COPY 1875
