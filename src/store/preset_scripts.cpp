#include "store/preset_scripts.h"

#include <initializer_list>
#include <string_view>

#include "store/sqlite_db.h"

namespace ygz {

namespace {

struct ToolRow {
  int id;
  std::string_view name;
  int isUse;
  int sort;
  int isMainmenu;
};

constexpr ToolRow kToolRows[] = {
    {1, "计算器", 0, 16, 0},   {2, "三证查验", 0, 15, 0}, {3, "里程", 0, 14, 0},     {4, "短信群发", 1, 13, 1},
    {5, "地图", 1, 12, 1},     {6, "快递", 0, 11, 0},     {7, "货运合同", 1, 10, 1}, {8, "发布一", 1, 4, 1},
    {9, "发布二", 1, 5, 1},    {10, "发布三", 1, 6, 1},   {11, "全部信息", 1, 1, 1}, {12, "货源", 1, 2, 1},
    {13, "车源", 1, 3, 1},     {14, "搜索信息", 1, 7, 1}, {15, "通讯录", 1, 8, 1},   {16, "最新资讯", 1, 9, 1},
    {17, "行情", 0, 17, 0},
};

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Ids run from 1 in list order; every value is a quoted text, as the
// columns' affinities turn the numbers back into integers.
std::string PhraseInserts(std::string_view table, std::initializer_list<std::string_view> names) {
  std::string sql;
  int id = 1;
  for (std::string_view name : names) {
    sql += "insert into " + std::string(table) + " (Id,Name,Sort) values(" + Quoted(std::to_string(id++)) + "," +
           Quoted(name) + ",'0');\t";
  }
  return sql;
}

// Tools that a database made before them lacks.
constexpr std::string_view kLaterTools[] = {"行情"};

}  // namespace

bool AddMissingTools(const std::string& mainDbPath) {
  SqliteDb db;
  if (!db.Open(mainDbPath)) return false;
  for (std::string_view name : kLaterTools) {
    const SqlParams named{SqlValue(std::string(name))};
    // Looked for first, so that a file with every tool is never written.
    if (db.QueryScalar("SELECT 1 FROM ToolsSet WHERE name = ?", named)) continue;
    if (!db.Execute("INSERT INTO ToolsSet (id, name, isUse, sort, isMainmenu) "
                    "SELECT (SELECT coalesce(max(id), 0) + 1 FROM ToolsSet), ?, 0, "
                    "(SELECT coalesce(max(sort), 0) + 1 FROM ToolsSet), 0 "
                    "WHERE NOT EXISTS (SELECT 1 FROM ToolsSet WHERE name = ?)",
                    {named[0], named[0]})) {
      return false;
    }
  }
  return true;
}

std::array<std::string, 3> PresetScripts() {
  // The flag holds the check box itself (1 = checked): the preset means to
  // switch automatic login off, so it writes 0.
  std::string tools = "update Users set IsNotAutoLogin = 0;delete from ToolsSet;";
  for (const ToolRow& row : kToolRows) {
    tools += " insert into ToolsSet (id,name,isUse,sort,isMainmenu) values(" + Quoted(std::to_string(row.id)) + "," +
             Quoted(row.name) + "," + Quoted(std::to_string(row.isUse)) + "," + Quoted(std::to_string(row.sort)) +
             "," + Quoted(std::to_string(row.isMainmenu)) + ");";
  }

  std::string vehicleTypes = "delete from phrases_CLLX;\t" +
                             PhraseInserts("phrases_CLLX", {"挂车", "半挂车", "单桥车", "双桥车", "高栏车", "五轮车",
                                                            "后八轮车", "前四后八车", "二拖三车", "二拖四车", "平板车",
                                                            "保温车", "冷藏车", "自卸车", "封闭车", "半封闭车",
                                                            "集装箱车", "斯太尔车", "大货车", "小货车", "罐车",
                                                            "大蓬车", "底盘车"});

  // The vehicle remarks are emptied in the script that refills them, so a
  // failing script never leaves a list empty.
  std::string remarks = "delete from phrases_CYXXCar;\t" +
                        PhraseInserts("phrases_CYXXCar", {"有货速联系", "三不超", "请打手机", "下雨也能装", "配货也可以",
                                                          "晚上也能装", "不占空间", "装车付一半运费，货到付清。"}) +
                        "delete from phrases_CYXXGoods;\t" +
                        PhraseInserts("phrases_CYXXGoods",
                                      {"有车速联系", "车辆不限", "吨位不限", "车型不限", "配货", "随车装", "车已定好，",
                                       "马上装车", "不占空间", "货在本站，", "请打手机，", "货主在本站等，", "货主跟车，",
                                       "货主管饭，", "晚上也可以装，", "求大小车，", "货到就卸，不压车！"});

  return {tools, vehicleTypes, remarks};
}

}  // namespace ygz
