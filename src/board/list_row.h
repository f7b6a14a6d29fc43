#pragma once

#include <cstdint>
#include <string>

namespace ygz {

struct ListRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool operator==(const ListRect&) const = default;
};

// One row of the HTML lists.
struct ListRow {
  int index = 0;         // feed list: position from the top; search list: fixed index
  int height = 0;
  int type = 1;          // 1: markup row
  std::string text;      // markup
  std::int32_t data = 0; // item data: the listing id
  ListRect rect;         // where the row lies (client coordinates), for hit-testing
  bool checked = false;
  bool fixedHeight = false;
  int image1 = 0;
  int image2 = 0;
  int image3 = 0;
  int image4 = 0;
};

// Scroll limit of a scroll bar with range 0 ... rangeMax and the given page,
// as Windows clamps its position.
inline int ScrollLimit(int rangeMax, int page) {
  const int limit = rangeMax - (page > 1 ? page - 1 : 0);
  return limit < 0 ? 0 : limit;
}

}  // namespace ygz
