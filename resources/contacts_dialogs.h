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
