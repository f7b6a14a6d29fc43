/*
 * Keeps the rows of a search list in two vectors, one growing upwards from the boundary and one
 * downwards. Each vector has running height totals, so row positions and pixel positions map onto
 * each other by binary search. Insert, DeleteAll and the scroll calls move the position,
 * RowsToPaint and HitTest read it to place rows in client coordinates, and the selection moves by
 * index through FindRow.
 */
#include "board/scroll_list_model.h"

#include <algorithm>

namespace ygz {

int ScrollListModel::Insert(ListRow row, bool atTop) {
  const int h = row.height;
  const int oldTotal = TotalHeight();
  row.rect.left = 0;
  row.rect.right = width_;
  if (atTop) {
    // Top indexes count down, so a newer top row has a lower index and sorts before the older
    // ones.
    row.index = nextTopIndex_--;
    topHeight_ += h;
    const int index = row.index;
    topRows_.push_back(std::move(row));
    // topOffsets_[i] is the height of top rows 0 to i, for example [20, 50] after rows of 20 and
    // 30 pixels.
    topOffsets_.push_back(topHeight_);
    // At position 0 the view stays at the top and shows the new row; the range is not updated on
    // this path.
    if (position_ != 0) {
      rangeMax_ = oldTotal + h;
      position_ += h;
    }
    return index;
  }
  row.index = nextBottomIndex_++;
  bottomHeight_ += h;
  const int index = row.index;
  bottomRows_.push_back(std::move(row));
  bottomOffsets_.push_back(bottomHeight_);
  rangeMax_ = oldTotal + h;
  return index;
}

void ScrollListModel::DeleteAll() {
  topRows_.clear();
  topOffsets_.clear();
  bottomRows_.clear();
  bottomOffsets_.clear();
  nextTopIndex_ = kFirstTopIndex;
  nextBottomIndex_ = kFirstBottomIndex;
  topHeight_ = 0;
  bottomHeight_ = 0;
  position_ = 0;
  rangeMax_ = 0;
  endReached = false;
}

ListRow* ScrollListModel::FindRow(int index) {
  return const_cast<ListRow*>(static_cast<const ScrollListModel*>(this)->FindRow(index));
}

const ListRow* ScrollListModel::FindRow(int index) const {
  // Indexes up to 999999 map to topRows_[999999 - index] and higher ones to bottomRows_[index -
  // 1000000]; an index outside either vector gives nullptr.
  if (index <= kFirstTopIndex) {
    const long long k = static_cast<long long>(kFirstTopIndex) - index;
    if (k >= 0 && k < static_cast<long long>(topRows_.size())) return &topRows_[static_cast<std::size_t>(k)];
  } else {
    const long long j = static_cast<long long>(index) - kFirstBottomIndex;
    if (j < static_cast<long long>(bottomRows_.size())) return &bottomRows_[static_cast<std::size_t>(j)];
  }
  return nullptr;
}

void ScrollListModel::SetItemData(int index, std::int32_t data) {
  if (ListRow* row = FindRow(index)) row->data = data;
}

std::int32_t ScrollListModel::GetItemData(int index) const {
  const ListRow* row = FindRow(index);
  return row ? row->data : 0;
}

int ScrollListModel::ContentTop(const ListRow& row) const {
  if (row.index <= kFirstTopIndex) {
    // With offsets [20, 50] and topHeight_ 50, the newer row (k 1) starts at 0 and the older one
    // (k 0) starts at 30.
    return topHeight_ - topOffsets_[static_cast<std::size_t>(kFirstTopIndex - row.index)];
  }
  const auto j = static_cast<std::size_t>(row.index - kFirstBottomIndex);
  return topHeight_ + bottomOffsets_[j] - row.height;
}

std::vector<const ListRow*> ScrollListModel::RowsToPaint() {
  std::vector<const ListRow*> rows;
  if (Count() == 0) return rows;
  const int P = position_;
  // Start in the top part at row k (counting down towards the boundary), or
  // in the bottom part at row j.
  std::size_t k = 0;
  std::size_t j = 0;
  bool inTop = false;
  // Past the boundary, the first bottom row whose lower edge reaches P - topHeight_ is the one at
  // the top of the view.
  if (P > topHeight_) {
    j = static_cast<std::size_t>(
        std::lower_bound(bottomOffsets_.begin(), bottomOffsets_.end(), P - topHeight_) - bottomOffsets_.begin());
  } else {
    // The first k with topOffsets_[k] >= topHeight_ - P is the row covering P: with [20, 50] and P
    // 25 it finds k 1, which spans 0 to 30.
    const auto it = std::lower_bound(topOffsets_.begin(), topOffsets_.end(), topHeight_ - P);
    if (it != topOffsets_.end()) {
      inTop = true;
      k = static_cast<std::size_t>(it - topOffsets_.begin());
    }
  }
  auto add = [&](ListRow& row) {
    const int top = ContentTop(row) - P;
    row.rect = {0, top, width_, top + row.height};
    rows.push_back(&row);
  };
  if (inTop) {
    // Top rows are shown from k down to 0, then the bottom rows follow from j, which is still 0 on
    // this path.
    for (std::size_t i = k + 1; i-- > 0 && rows.size() < kMaxPaintedRows;) add(topRows_[i]);
  }
  for (; j < bottomRows_.size() && rows.size() < kMaxPaintedRows; ++j) add(bottomRows_[j]);
  return rows;
}

const ListRow* ScrollListModel::HitTest(int y) const {
  const int P = position_;
  // The content y is y + P; below the boundary it is looked up in the bottom offsets, otherwise in
  // the top offsets measured upwards from the boundary.
  if (P > topHeight_ || topHeight_ < y + P) {
    const auto it = std::lower_bound(bottomOffsets_.begin(), bottomOffsets_.end(), y + P - topHeight_);
    if (it == bottomOffsets_.end()) return nullptr;
    return &bottomRows_[static_cast<std::size_t>(it - bottomOffsets_.begin())];
  }
  const auto it = std::lower_bound(topOffsets_.begin(), topOffsets_.end(), topHeight_ - P - y);
  if (it == topOffsets_.end()) return nullptr;
  return &topRows_[static_cast<std::size_t>(it - topOffsets_.begin())];
}

void ScrollListModel::SetPosition(int position) { position_ = std::clamp(position, 0, Limit()); }

bool ScrollListModel::Scroll(ScrollRequest request, int trackPosition) {
  const int before = position_;
  const int L = Limit();
  switch (request) {
    case ScrollRequest::kLineDown:
    case ScrollRequest::kPageDown:
      if (before >= L) return false;
      // Lines and pages both move 50 pixels, stopping at Limit().
      position_ = before + std::min(50, L - before);
      break;
    case ScrollRequest::kLineUp:
    case ScrollRequest::kPageUp:
      if (before <= 0) return false;
      position_ = before - std::min(50, before);
      break;
    case ScrollRequest::kThumbPosition:
    case ScrollRequest::kThumbTrack:
      SetPosition(trackPosition);
      break;
    case ScrollRequest::kOther:
      break;
  }
  // Tests the position from before the request, so any request made while already at the limit
  // marks the end.
  if (before == L) endReached = true;
  return true;
}

void ScrollListModel::Wheel(int delta) {
  const int L = Limit();
  // A negative delta scrolls down 40 pixels and any other delta scrolls up 40, clamped to 0 and
  // Limit().
  position_ = delta < 0 ? std::min(position_ + 40, L) : std::max(position_ - 40, 0);
  if (position_ == L) endReached = true;
}

const ListRow* ScrollListModel::FirstRow() const {
  if (!topRows_.empty()) return &topRows_.back();
  return bottomRows_.empty() ? nullptr : &bottomRows_.front();
}

const ListRow* ScrollListModel::LastRow() const {
  if (!bottomRows_.empty()) return &bottomRows_.back();
  return topRows_.empty() ? nullptr : &topRows_.front();
}

// Display order is ascending index order, so the neighbours of a row are
// the rows of the next lower and higher index.
void ScrollListModel::SelectUp() {
  const ListRow* target = nullptr;
  if (selection_ != -1) {
    // Indexes 999999 and 1000000 are neighbours, so moving crosses between the two parts; at the
    // first or last row the selection stays put and is only shown again.
    target = FindRow(selection_ - 1);
    if (!target) target = FindRow(selection_);
  }
  if (!target) target = FirstRow();
  if (!target) return;
  selection_ = target->index;
  EnsureVisible(*target);
}

void ScrollListModel::SelectDown() {
  const ListRow* target = nullptr;
  if (selection_ != -1) {
    target = FindRow(selection_ + 1);
    if (!target) target = FindRow(selection_);
  }
  if (!target) target = LastRow();
  if (!target) return;
  selection_ = target->index;
  EnsureVisible(*target);
}

void ScrollListModel::EnsureVisible(const ListRow& row) {
  const int s = ContentTop(row);
  if (s < position_) {
    position_ = s;
  } else if (s + row.height > position_ + clientHeight_) {
    position_ = s + row.height - clientHeight_;
  }
  // The max keeps the upper bound from falling below 0, which std::clamp requires.
  position_ = std::clamp(position_, 0, std::max(Limit(), 0));
}

bool ScrollListModel::MarkDealt(std::int32_t id) {
  for (auto it = topRows_.rbegin(); it != topRows_.rend(); ++it) {
    if (it->data == id) {
      // 2 is kIconDealt in RowIcon; the top rows are searched newest first so the search follows
      // display order.
      it->image2 = 2;
      return true;
    }
  }
  for (auto& row : bottomRows_) {
    if (row.data == id) {
      row.image2 = 2;
      return true;
    }
  }
  return false;
}

}  // namespace ygz
