#pragma once

#include <cstdint>
#include <string>

namespace ygz {

// One row of t_history, the user's published listings (main database).
// Texts are as stored (UTF-8); the cargo columns goods… and the vehicle
// columns car… hold the details of the listing's kind.
struct HistoryRow {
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
};

}  // namespace ygz
