#pragma once

// The free-text and keyboard publishing windows and the word keyboard. Their
// controls that window 1 has too keep window 1's numbers (publish.h).
#include "publish.h"

#define IDD_PUBLISH_FREE_TEXT 150
#define IDD_PUBLISH_FREE_TEXT_BIG 1436
#define IDD_PUBLISH_KEYBOARD 445

// The keyboard publish window's own controls (its keys are numbered by the
// key table of the window).
#define IDC_KEY_TEXT 1200
#define IDC_KEY_START 1201
#define IDC_KEY_DESTINATION 1202
#define IDC_KEY_CLEAR 1203
#define IDC_KEY_OWN_PHONE 1204
#define IDC_KEY_MILEAGE 1205
#define IDC_KEY_MILEAGE_CALC 1206
#define IDC_KEY_COMPANY 1207
#define IDC_KEY_TRUE_NAME 1208
#define IDC_KEY_MOBILE 1209
#define IDC_KEY_PHONE1 1210
#define IDC_KEY_PHONE2 1211
#define IDC_KEY_INTERVAL 1212
#define IDC_KEY_COUNT 1213
#define IDC_KEY_AUTO 1214
#define IDC_KEY_OWN_PHONE_TICK 1215
#define IDC_KEY_BACKSPACE 1226
#define IDC_KEY_HISTORY 1199
#define IDC_KEY_CARGO 1040
#define IDC_KEY_VEHICLE 1041
#define IDC_KEY_STATUS 1406  // ours: progress of a publication

#define IDD_WORD_KEYBOARD 863
#define IDC_WORD_KEYBOARD_BUTTON 1407  // ours: opens the word keyboard in windows 2 and 3
