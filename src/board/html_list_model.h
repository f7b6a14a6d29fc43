#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "board/list_row.h"

namespace ygz {

// Rows, selection and hit-testing of the feed list (HTMLListCtrl). Rows are
// laid out from the top of the client area; their rectangles are updated at
// every change, so a click right after an insertion hits the new geometry.
class HtmlListModel {
 public:
  // Returns the new row's position; a row inserted at the top moves the
  // others down one position.
  int Insert(ListRow row, bool atTop);
  // Rows as Insert would add them one after the other (at the top the last
  // ends first), laid out once.
  void InsertRows(std::vector<ListRow> rows, bool atTop);
  void DeleteAll();  // keeps the selection position
  int Count() const { return static_cast<int>(rows_.size()); }
  int TotalHeight() const { return totalHeight_; }
  const std::vector<ListRow>& Rows() const { return rows_; }
  ListRow* Row(int position);

  void SetItemData(int position, std::int32_t data);
  std::int32_t GetItemData(int position) const;  // 0 when there is no such row

  // Sets a measured height and recomputes positions and rectangles.
  void SetHeight(int position, int height);
  void SetWidth(int width);  // client width: the rows' horizontal extent

  // The first row whose rectangle contains the point, or -1.
  int HitTest(int x, int y) const;

  int Selection() const { return selection_; }
  void SetSelection(int position) { selection_ = position; }
  // Arrow keys: with no selection Up selects the top row and Down the bottom
  // row; at either end the selection stays.
  void SelectUp();
  void SelectDown();

  // Rows whose data is in ids get image 2 := 2 (dealt), from the top until
  // as many rows as ids were found. True when any row changed.
  bool MarkDealt(const std::set<std::int32_t>& ids);

 private:
  void Layout();

  std::vector<ListRow> rows_;
  int totalHeight_ = 0;
  int selection_ = -1;
  int width_ = 0;
};

// Scroll arithmetic of the feed list, whose scroll bar is a position in the
// cached listings rather than pixels.
namespace FeedScroll {
// WM_USER+3 with n new listings: the position that keeps the shown listings
// in view, or the position unchanged when n is 0.
int AfterNewListings(int position, int n, int limit);
// One wheel step whatever the delta's size: towards the user goes down.
int Wheel(int position, int delta, int limit);
int LineUp(int position, int limit);
int LineDown(int position);
}  // namespace FeedScroll

}  // namespace ygz
