// A fast, read-only answer to whether two tiles link, from the empty runs beside each tile.
#include "game/link_index.h"

#include <algorithm>

namespace tavrel {

void LinkIndex::Index(const GameState& s) {
  cols_ = s.Cols;
  rows_ = s.Rows;
  const int32_t lastX = cols_ + 1, lastY = rows_ + 1;
  for (int32_t x = 0; x <= lastX; ++x) {
    columnCount_[x][0] = 0;
    int32_t above = -1;  // the nearest occupied row above
    for (int32_t y = 0; y <= lastY; ++y) {
      const bool tile = s.Board[x][y] != 0;
      columnCount_[x][y + 1] = static_cast<int16_t>(columnCount_[x][y] + tile);
      up_[x][y] = static_cast<int8_t>(above + 1);
      if (tile) above = y;
    }
    int32_t below = lastY + 1;
    for (int32_t y = lastY; y >= 0; --y) {
      down_[x][y] = static_cast<int8_t>(below - 1);
      if (s.Board[x][y] != 0) below = y;
    }
  }
  for (int32_t y = 0; y <= lastY; ++y) {
    rowCount_[y][0] = 0;
    int32_t before = -1;
    for (int32_t x = 0; x <= lastX; ++x) {
      const bool tile = s.Board[x][y] != 0;
      rowCount_[y][x + 1] = static_cast<int16_t>(rowCount_[y][x] + tile);
      left_[x][y] = static_cast<int8_t>(before + 1);
      if (tile) before = x;
    }
    int32_t after = lastX + 1;
    for (int32_t x = lastX; x >= 0; --x) {
      right_[x][y] = static_cast<int8_t>(after - 1);
      if (s.Board[x][y] != 0) after = x;
    }
  }
}

bool LinkIndex::ColumnEmpty(int32_t x, int32_t ya, int32_t yb) const {
  if (ya > yb) std::swap(ya, yb);
  return columnCount_[x][yb + 1] == columnCount_[x][ya];
}

bool LinkIndex::RowEmpty(int32_t y, int32_t xa, int32_t xb) const {
  if (xa > xb) std::swap(xa, xb);
  return rowCount_[y][xb + 1] == rowCount_[y][xa];
}

bool LinkIndex::Links(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
  // Straight: the cells strictly between are empty (neighbours have none).
  if (x1 == x2) {
    const int32_t lo = std::min(y1, y2), hi = std::max(y1, y2);
    if (hi - lo == 1 || ColumnEmpty(x1, lo + 1, hi - 1)) return true;
  }
  if (y1 == y2) {
    const int32_t lo = std::min(x1, x2), hi = std::max(x1, x2);
    if (hi - lo == 1 || RowEmpty(y1, lo + 1, hi - 1)) return true;
  }
  // One corner: the corner lies in the first tile's run on one line and the second's on the
  // other; a corner on a tile's own line is that tile, never empty.
  if (x1 != x2 && y1 != y2) {
    if (left_[x1][y1] <= x2 && x2 <= right_[x1][y1] && up_[x2][y2] <= y1 && y1 <= down_[x2][y2])
      return true;
    if (up_[x1][y1] <= y2 && y2 <= down_[x1][y1] && left_[x2][y2] <= x1 && x1 <= right_[x2][y2])
      return true;
  }
  // Two corners, middle segment on column k: k in both tiles' row runs, the column clear
  // from row y1 to row y2.
  for (int32_t k = std::max(left_[x1][y1], left_[x2][y2]),
               end = std::min(right_[x1][y1], right_[x2][y2]);
       k <= end; ++k)
    if (k != x1 && k != x2 && ColumnEmpty(k, y1, y2)) return true;
  // Middle segment on row k.
  for (int32_t k = std::max(up_[x1][y1], up_[x2][y2]), end = std::min(down_[x1][y1], down_[x2][y2]);
       k <= end; ++k)
    if (k != y1 && k != y2 && RowEmpty(k, x1, x2)) return true;
  return false;
}

}  // namespace tavrel
