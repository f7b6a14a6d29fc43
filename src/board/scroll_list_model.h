#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "board/list_row.h"

namespace ygz {

// Rows and pixel scrolling of a search list (HTMLScrollListCtrl). Newer
// results go above the first row, older ones below the last; each row keeps
// the index it got (999999, 999998, ... at the top; 1000000, 1000001, ... at
// the bottom), so display order is ascending index order. Content
// coordinates run from 0 at the top to TotalHeight(); the boundary between
// the two parts lies at TopHeight().
class ScrollListModel {
 public:
  static constexpr int kFirstTopIndex = 999999;
  static constexpr int kFirstBottomIndex = 1000000;
  static constexpr int kPage = 15;
  static constexpr int kMaxPaintedRows = 30;

  // Adds a row of row.height pixels; returns its index. A row added at the
  // top while the view is scrolled moves the position by its height, so the
  // rows in view stay where they are.
  int Insert(ListRow row, bool atTop);
  void DeleteAll();  // keeps the selection
  void SetWidth(int width) { width_ = width; }
  void SetClientHeight(int height) { clientHeight_ = height; }

  int Count() const { return static_cast<int>(topRows_.size() + bottomRows_.size()); }
  int TopHeight() const { return topHeight_; }
  int BottomHeight() const { return bottomHeight_; }
  int TotalHeight() const { return topHeight_ + bottomHeight_; }

  ListRow* FindRow(int index);
  const ListRow* FindRow(int index) const;
  void SetItemData(int index, std::int32_t data);
  std::int32_t GetItemData(int index) const;

  // Content coordinate of a row's upper edge; its client y is that minus
  // the position.
  int ContentTop(const ListRow& row) const;
  // Rows to paint from the one at the top of the view, in display order, at
  // most kMaxPaintedRows; each row's rect is set to its client rectangle.
  std::vector<const ListRow*> RowsToPaint();
  // The row under client y, or nullptr.
  const ListRow* HitTest(int y) const;

  // The scroll bar: range 0 ... RangeMax() with page kPage.
  int Position() const { return position_; }
  int RangeMax() const { return rangeMax_; }
  int Limit() const { return ScrollLimit(rangeMax_, kPage); }
  void SetPosition(int position);
  void RefreshRange() { rangeMax_ = TotalHeight(); }

  enum class ScrollRequest { kLineUp, kLineDown, kPageUp, kPageDown, kThumbPosition, kThumbTrack, kOther };
  // Returns false when the request ended early (nothing to do at the end).
  bool Scroll(ScrollRequest request, int trackPosition = 0);
  void Wheel(int delta);

  int Selection() const { return selection_; }
  void SetSelection(int index) { selection_ = index; }
  // Arrow keys in display order, then scroll just enough to show the row.
  void SelectUp();
  void SelectDown();

  // The first row in display order whose data equals id gets image 2 := 2.
  bool MarkDealt(std::int32_t id);

  // Set by reaching the end; read and cleared by the search thread.
  std::atomic<bool> endReached{false};

 private:
  void EnsureVisible(const ListRow& row);
  const ListRow* FirstRow() const;
  const ListRow* LastRow() const;

  std::vector<ListRow> topRows_;  // in the order added: the last is shown first
  std::vector<int> topOffsets_;
  std::vector<ListRow> bottomRows_;
  std::vector<int> bottomOffsets_;
  int nextTopIndex_ = kFirstTopIndex;
  int nextBottomIndex_ = kFirstBottomIndex;
  int topHeight_ = 0;
  int bottomHeight_ = 0;
  int position_ = 0;
  int rangeMax_ = 0;
  int selection_ = -1;
  int width_ = 0;
  int clientHeight_ = 0;
};

}  // namespace ygz
