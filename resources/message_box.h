// Resource numbers of the program's skinned message box (ours).
#pragma once

#define IDD_BOARD_MESSAGE 1460
#define IDC_MESSAGE_BAND 1461
#define IDC_MESSAGE_CLOSE 1462
#define IDC_MESSAGE_ICON 1463
#define IDC_MESSAGE_TEXT 1464
