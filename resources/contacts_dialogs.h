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
