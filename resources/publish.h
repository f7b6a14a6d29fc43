// Resource numbers of the publishing windows: the structured publish window
// (templates 139 and 1431), the value pickers (144 and 142) and the distance
// query (556). Dialog and control numbers are the product's; those marked
// "ours" are free numbers for the skin's bands and row labels.
#pragma once

#define IDD_PUBLISH_STRUCTURED 139
#define IDD_PUBLISH_STRUCTURED_BIG 1431
#define IDD_GRID_PICKER 144
#define IDD_LIST_PICKER 142
#define IDD_DISTANCE 556

// The structured publish window.
#define IDC_PUB_BAND 1400         // ours: title band with the tab strip
#define IDC_PUB_CLOSE 1008
#define IDC_PUB_START 1071
#define IDC_PUB_DESTINATION 1022
#define IDC_PUB_MILEAGE 1139
#define IDC_PUB_MILEAGE_CALC 1140
#define IDC_PUB_GOODS_TYPE 1076
#define IDC_PUB_QUANTITY 1075
#define IDC_PUB_UNIT 1021
#define IDC_PUB_VEHICLE_COUNT 1080
#define IDC_PUB_VEHICLE_LENGTH 1079
#define IDC_PUB_VEHICLE_TYPE 1078
#define IDC_PUB_REMARK 1077
#define IDC_PUB_PREVIEW 1081
#define IDC_PUB_COMPANY 1090
#define IDC_PUB_TRUE_NAME 1091
#define IDC_PUB_MOBILE 1084
#define IDC_PUB_PHONE1 1083
#define IDC_PUB_PHONE2 1088
#define IDC_PUB_OWN_PHONE_TICK 1020
#define IDC_PUB_OWN_PHONE 1132
#define IDC_PUB_AUTO 1085
#define IDC_PUB_INTERVAL 1086
#define IDC_PUB_COUNT 1087
#define IDC_PUB_HISTORY 3
#define IDC_PUB_FONT 4
#define IDC_PUB_REPUBLISH 1295
#define IDC_PUB_NOTICE 1164
#define IDC_PUB_GOODS_LABEL 1401   // ours: "货" after the goods row
#define IDC_PUB_METRE_LABEL 1402   // ours: "米" after the vehicle length
#define IDC_PUB_CAR_LABEL 1403     // ours: "车" after the vehicle type
#define IDC_PUB_COUNT_LABEL 1404   // ours: "辆" after the vehicle count (big template)
#define IDC_PUB_STATUS 1405        // ours: progress of a publication

// The value pickers.
#define IDC_PICKER_GRID 1145
#define IDC_PICKER_LIST 1070
#define IDC_PICKER_GROUP 1105
#define IDC_PICKER_EDIT 1069
#define IDC_PICKER_BUTTON 1068
#define ID_PICKER_DELETE 32777

// The distance query.
#define IDC_DIST_TITLE 1360
#define IDC_DIST_START 1071
#define IDC_DIST_DESTINATION 1022
#define IDC_DIST_RESULT 1139
#define IDC_DIST_QUERY 1032
#define IDC_DIST_CLOSE 1008
