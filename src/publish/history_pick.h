#pragma once

#include <cstdint>
#include <optional>
#include <string>

// One whole t_history row taken back into a publishing window ("历史使用"
// or a window's history button). Texts are as stored (UTF-8); the window
// that takes the pick fills its form from them.
namespace ygz {

struct HistoryPick {
  std::int64_t ID = 0;
  std::int64_t MsgType = 0;      // 2 cargo, 1 vehicle
  std::int64_t releaseType = 0;  // the window that wrote the row: 1, 2 or 3
  std::string startCity;
  std::string endCity;
  std::string goodsLC;
  std::string goodsHPLX;
  std::string goodsHSL;
  std::string goodsDW;
  std::string goodsCSL;
  std::string goodsCC;
  std::string goodsCX;
  std::string goodsCYXX;
  std::string carCC;
  std::string carCLLX;
  std::string carCSL;
  std::string carHSL;
  std::string carHWDW;
  std::string carHWLX;
  std::string carCYXX;
  std::string Content;
  std::string AddTime;
  std::int64_t Userid = 0;
  std::int64_t InfoId = 0;
  std::string Contact1;
  std::string Contact2;
  std::string Phone1;
  std::string Phone2;
  std::string Phone3;
  std::string Phone4;
  std::int64_t isAutoRelease = 0;
  std::int64_t AutoReleaseTime = 0;
  std::int64_t AutoReleaseCount = 0;
  std::int64_t DealState = 0;

  bool IsListing() const { return MsgType == 1 || MsgType == 2; }
};

// The row with this local id if it belongs to userId; nothing otherwise (or
// when the database cannot be read), so one user never takes another's row.
std::optional<HistoryPick> ReadHistoryPick(const std::string& mainDbPath, std::int64_t userId, std::int64_t id);

}  // namespace ygz
