// Resource numbers of ygz.exe. Dialog and control numbers are fixed by the
// product; keep them.
#pragma once

#define IDI_YGZ 128

// Login dialog
#define IDD_LOGIN 1422
#define IDC_LOGIN_OK 1423
#define IDC_LOGIN_CANCEL 1424
#define IDC_LOGIN_REMEMBER_PASS 1427
#define IDC_LOGIN_AUTO 1428
#define IDC_LOGIN_USER 1429
#define IDC_LOGIN_PROGRESS 1430
#define IDC_LOGIN_PASS 1431
#define IDC_LOGIN_REMEMBER_USER 1432
#define IDC_LOGIN_CLOSE 1143
#define IDC_LOGIN_REGISTER 1361
#define IDC_LOGIN_FIND_PASS 1362
#define IDC_LOGIN_BANNER 1193
#define IDC_LOGIN_HOTLINE 1188

// Database templates (resource type "R_DB3")
#define IDR_DB3_MAIN 273
#define IDR_DB3_SECOND 858

// About box (template 100)
#define IDD_ABOUT 100
#define IDC_ABOUT_BAND 1600
#define IDC_ABOUT_NAME 1601
#define IDC_ABOUT_VERSION 1602
#define IDC_ABOUT_HOTLINE 1603
#define IDC_ABOUT_CLOSE 1604
