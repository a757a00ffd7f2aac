// A fast, read-only answer to whether two tiles link, from the empty runs beside each tile.
#pragma once

#include <array>
#include <cstdint>

#include "game/state.h"

namespace tavrel {

// Index(s) looks at the board once; Links then tells, without writing any link record,
// whether FindLink would join two tiles of the same code on that board: a straight line,
// one corner, or two corners with the middle segment on any column or row of the block and
// its frame. Tests check it against FindLink on many boards.
class LinkIndex {
 public:
  void Index(const GameState& s);
  // (x1, y1) and (x2, y2): two different tiles of the same code inside the block.
  bool Links(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;

 private:
  // Occupied cells of column x above row y (rows 0..y-1), and of row y left of column x.
  bool ColumnEmpty(int32_t x, int32_t ya, int32_t yb) const;  // rows ya..yb, both included
  bool RowEmpty(int32_t y, int32_t xa, int32_t xb) const;     // columns xa..xb, both included

  int32_t cols_ = 0, rows_ = 0;
  std::array<std::array<int16_t, 33>, 43> columnCount_{}, rowCount_{};  // prefix counts
  // The empty run beside each cell: the furthest column left and right, and row up and down,
  // that a straight segment from the cell reaches through empty cells, the frame included.
  std::array<std::array<int8_t, 32>, 42> left_{}, right_{}, up_{}, down_{};
};

}  // namespace tavrel
