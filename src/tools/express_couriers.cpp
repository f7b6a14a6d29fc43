/*
 * Holds the fixed list of express couriers and its letter groups, handed out as read-only spans
 * over constexpr arrays that last for the whole program. Each courier entry pairs a display name
 * with a lower-case code. One code can stand under several names, since four entries carry "ems",
 * and three entries have an empty code.
 */
#include "tools/express_couriers.h"

#include <array>

namespace ygz {

namespace {

// The first field rises by one per entry, from 1036 at position 0 to 1096 at position 60. The size
// 61 must equal the number of entries: more entries fail to compile, and fewer would leave default
// entries at the end. The first twelve couriers appear again in the lettered part under the same
// or longer names, such as 申通 at 0 and 申通快递 at 42.
constexpr std::array<ExpressCourier, 61> kCouriers{{
    {1036, "申通", "shentong", true},
    {1037, "EMS", "ems", true},
    {1038, "顺丰", "shunfeng", true},
    {1039, "圆通", "yuantong", false},
    {1040, "中通", "zhongtong", false},
    {1041, "如风达", "rufengda", false},
    {1042, "韵达", "yunda", false},
    {1043, "天天", "tiantian", false},
    {1044, "汇通", "huitongkuaidi", false},
    {1045, "全峰", "quanfengkuaidi", false},
    {1046, "德邦", "debangwuliu", false},
    {1047, "宅急送", "zhaijisong", false},
    {1048, "安信达", "anxindakuaixi", false},
    {1049, "包裹平邮", "youzhengguonei", true},
    {1050, "邦送物流", "bangsongwuliu", false},
    {1051, "CCES", "cces", false},
    {1052, "传喜物流", "chuanxiwuliu", false},
    {1053, "DHL快递", "dhl", false},
    {1054, "大田物流", "datianwuliu", false},
    {1055, "德邦物流", "debangwuliu", false},
    {1056, "EMS快递", "ems", true},
    {1057, "E邮宝", "ems", true},
    {1058, "EMS国际", "ems", true},
    {1059, "飞康达", "feikangda", false},
    {1060, "FedEx(国际)", "fedex", false},
    {1061, "凡客如风达", "rufengda", false},
    {1062, "港中能达", "ganzhongnengda", false},
    {1063, "挂号信", "", false},
    {1064, "共速达", "gongsuda", false},
    {1065, "国通快递", "", false},
    {1066, "汇通快递", "huitongkuaidi", false},
    {1067, "华宇物流", "tiandihuayu", false},
    {1068, "佳吉快运", "jiajiwuliu", false},
    {1069, "佳怡物流", "jiayiwuliu", false},
    {1070, "急先达", "jixianda", false},
    {1071, "快捷速递", "kuaijiesudi", false},
    {1072, "龙邦快递", "longbanwuliu", false},
    {1073, "联邦快递", "lianbangkuaidi", false},
    {1074, "联昊通", "lianhaowuliu", false},
    {1075, "全一快递", "quanyikuaidi", false},
    {1076, "全峰快递", "quanfengkuaidi", false},
    {1077, "全日通", "quanritongkuaidi", false},
    {1078, "申通快递", "shentong", true},
    {1079, "顺丰快递", "shunfeng", true},
    {1080, "速尔快递", "suer", false},
    {1081, "TNT快递", "tnt", false},
    {1082, "天天快递", "tiantian", false},
    {1083, "天地华宇", "tiandihuayu", false},
    {1084, "UPS快递", "ups", false},
    {1085, "USPS", "usps", false},
    {1086, "新邦物流", "xinbangwuliu", false},
    {1087, "希伊艾斯", "cces", false},
    {1088, "新蛋物流", "neweggozzo", false},
    {1089, "圆通快递", "yuantong", false},
    {1090, "韵达快递", "yunda", false},
    {1091, "邮政包裹", "", false},
    {1092, "优速快递", "youshuwuliu", false},
    {1093, "中通快递", "zhongtong", false},
    {1094, "中铁快运", "ztky", false},
    {1095, "宅急送", "zhaijisong", false},
    {1096, "中邮物流", "zhongyouwuliu", false},
}};

// The group numbers match positions in kCouriers and ascend. 12 is 安信达, the first entry under A,
// 17 is the DHL entry, and "常用:" at 0 precedes them, covering the first twelve entries. "G:" at 26
// runs to 29, before "H.J:" at 30. Inserting a courier therefore shifts every later group's
// number.
constexpr std::array<ExpressCourierGroup, 13> kGroups{{
    {"常用:", 0},
    {"A.B.C:", 12},
    {"D.E:", 17},
    {"F:", 23},
    {"G:", 26},
    {"H.J:", 30},
    {"K.L:", 35},
    {"Q:", 39},
    {"S:", 42},
    {"T:", 45},
    {"U.X:", 48},
    {"Y:", 53},
    {"Z:", 57},
}};

}  // namespace

// Both spans view static arrays, so they stay valid for the program's whole run.
std::span<const ExpressCourier> ExpressCouriers() { return kCouriers; }
std::span<const ExpressCourierGroup> ExpressCourierGroups() { return kGroups; }

}  // namespace ygz
