/*
 * Keeps the feed list's rows in a vector and lays them all out again after each change,
 * renumbering their indexes and stacking their rectangles from y 0. Selection is a separate
 * position that the row operations leave alone. FeedScroll holds the scroll arithmetic in listing
 * positions.
 */
#include "board/html_list_model.h"

#include <algorithm>
#include <iterator>

namespace ygz {

int HtmlListModel::Insert(ListRow row, bool atTop) {
  int position;
  if (atTop) {
    // Inserting at the front shifts every later row down one position.
    rows_.insert(rows_.begin(), std::move(row));
    position = 0;
  } else {
    rows_.push_back(std::move(row));
    position = Count() - 1;
  }
  Layout();
  return position;
}

void HtmlListModel::InsertRows(std::vector<ListRow> rows, bool atTop) {
  if (rows.empty()) return;
  if (atTop) {
    // Inserting in reverse puts {a, b, c} at the top as c, b, a, the same result as three Inserts
    // at the top.
    rows_.insert(rows_.begin(), std::make_move_iterator(rows.rbegin()), std::make_move_iterator(rows.rend()));
  } else {
    rows_.insert(rows_.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
  }
  Layout();
}

// Nothing is left to lay out, so the height is set to zero directly and the selection is kept.
void HtmlListModel::DeleteAll() {
  rows_.clear();
  totalHeight_ = 0;
}

ListRow* HtmlListModel::Row(int position) {
  // SetItemData and SetHeight do nothing for a position outside the list.
  if (position < 0 || position >= Count()) return nullptr;
  return &rows_[static_cast<std::size_t>(position)];
}

void HtmlListModel::SetItemData(int position, std::int32_t data) {
  if (ListRow* row = Row(position)) row->data = data;
}

std::int32_t HtmlListModel::GetItemData(int position) const {
  if (position < 0 || position >= Count()) return 0;
  return rows_[static_cast<std::size_t>(position)].data;
}

void HtmlListModel::SetHeight(int position, int height) {
  if (ListRow* row = Row(position)) {
    row->height = height;
    Layout();
  }
}

void HtmlListModel::SetWidth(int width) {
  width_ = width;
  Layout();
}

// With heights 20 and 30 and width 200, the rectangles are (0,0,200,20) and (0,20,200,50) and the
// total height is 50.
void HtmlListModel::Layout() {
  int y = 0;
  int index = 0;
  for (auto& row : rows_) {
    row.index = index++;
    row.rect = {0, y, width_, y + row.height};
    y += row.height;
  }
  totalHeight_ = y;
}

int HtmlListModel::HitTest(int x, int y) const {
  for (const auto& row : rows_) {
    if (row.rect.Contains(x, y)) return row.index;
  }
  return -1;
}

void HtmlListModel::SelectUp() {
  if (selection_ == -1) {
    selection_ = 0;
  } else if (selection_ > 0) {
    --selection_;
  }
}

void HtmlListModel::SelectDown() {
  if (selection_ == -1) {
    selection_ = Count() - 1;
  } else if (selection_ < Count() - 1) {
    ++selection_;
  }
}

bool HtmlListModel::MarkDealt(const std::set<std::int32_t>& ids) {
  bool changed = false;
  std::size_t marked = 0;
  for (auto& row : rows_) {
    // Stops scanning once as many matching rows as there are ids have been met.
    if (marked >= ids.size()) break;
    if (ids.count(row.data) == 0) continue;
    ++marked;
    // A row already dealt is counted but does not report a change.
    if (row.image2 != 2) {
      row.image2 = 2;
      changed = true;
    }
  }
  return changed;
}

namespace FeedScroll {

int AfterNewListings(int position, int n, int limit) {
  if (n == 0) return position;
  // Position 10 with 3 new listings and limit 50 gives 8; position 1 gives -1, which clamps to 0.
  // A negative limit clamps to 0.
  return std::clamp(position - n + 1, 0, std::max(limit, 0));
}

int Wheel(int position, int delta, int limit) {
  // A negative delta moves one position down, capped at the limit; any other delta moves one
  // position up, floored at 0.
  return delta < 0 ? std::min(position + 1, limit) : std::max(position - 1, 0);
}

int LineUp(int position, int limit) { return std::clamp(position - 1, 0, std::max(limit, 0)); }

// There is no upper bound here, unlike LineUp and Wheel.
int LineDown(int position) { return position + 1; }

}  // namespace FeedScroll

}  // namespace ygz
