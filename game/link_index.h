// A fast, read-only answer to whether two tiles link, from bitmasks of the occupied cells.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "game/state.h"

namespace tavrel {

// Index(s), or Clear and Occupy cell by cell, takes in the board; Links then tells, without
// writing any link record, whether FindLink would join two tiles of the same code on that
// board: a straight line, one corner, or two corners with the middle segment on any column or
// row of the block and its frame. Tests check it against FindLink on many boards.
class LinkIndex {
 public:
  // A tile and the empty runs beside it, as bit sets: the columns of its row, and the rows of
  // its column, that a straight segment from it reaches through empty cells, the frame
  // included; the tile's own column and row belong to them.
  struct Reach {
    int32_t x, y;
    uint64_t rowRun;
    uint32_t columnRun;
  };

  void Index(const GameState& s);
  void Clear(int32_t cols, int32_t rows);
  void Occupy(int32_t x, int32_t y) {
    column_[x] |= uint32_t{1} << y;
    row_[y] |= uint64_t{1} << x;
  }
  // Only once every tile is in.
  Reach ReachOf(int32_t x, int32_t y) const {
    const uint64_t before = row_[y] & ((uint64_t{1} << x) - 1);
    const uint64_t after = row_[y] >> (x + 1);
    const uint32_t above = column_[x] & ((uint32_t{1} << y) - 1);
    const uint32_t below = column_[x] >> (y + 1);
    // The first tile on each side bounds the run; the frame's far side bounds it otherwise.
    const int32_t left = before ? 64 - __builtin_clzll(before) : 0;
    const int32_t right = after ? x + __builtin_ctzll(after) : cols_ + 1;
    const int32_t up = above ? 32 - __builtin_clz(above) : 0;
    const int32_t down = below ? y + __builtin_ctz(below) : rows_ + 1;
    return {x, y, ((uint64_t{2} << right) - 1) & ~((uint64_t{1} << left) - 1),
            ((uint32_t{2} << down) - 1) & ~((uint32_t{1} << up) - 1)};
  }

  // Two different tiles of the same code inside the block.
  bool Links(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    return Links(ReachOf(x1, y1), ReachOf(x2, y2));
  }
  bool Links(const Reach& a, const Reach& b) const {
    // Straight: the first tile's run reaches the cell next to the second.
    if (a.x == b.x && (a.columnRun >> (b.y > a.y ? b.y - 1 : b.y + 1) & 1)) return true;
    if (a.y == b.y && (a.rowRun >> (b.x > a.x ? b.x - 1 : b.x + 1) & 1)) return true;
    // One corner: in the first tile's run on one line and the second's on the other; a corner
    // on a tile's own line is that tile, never empty.
    if (a.x != b.x && a.y != b.y) {
      if ((a.rowRun >> b.x & 1) && (b.columnRun >> a.y & 1)) return true;
      if ((a.columnRun >> b.y & 1) && (b.rowRun >> a.x & 1)) return true;
    }
    // Two corners, middle segment on column k: k in both tiles' row runs, other than their own
    // columns, and column k empty from row a.y to row b.y.
    const uint64_t columns = a.rowRun & b.rowRun & ~(uint64_t{1} << a.x) & ~(uint64_t{1} << b.x);
    if (columns != 0) {
      uint64_t occupied = 0;
      for (int32_t y = std::min(a.y, b.y), end = std::max(a.y, b.y); y <= end; ++y) occupied |= row_[y];
      if ((columns & ~occupied) != 0) return true;
    }
    // Middle segment on row k.
    const uint32_t rows = a.columnRun & b.columnRun & ~(uint32_t{1} << a.y) & ~(uint32_t{1} << b.y);
    if (rows == 0) return false;
    uint32_t occupied = 0;
    for (int32_t x = std::min(a.x, b.x), end = std::max(a.x, b.x); x <= end; ++x) occupied |= column_[x];
    return (rows & ~occupied) != 0;
  }

 private:
  int32_t cols_ = 0, rows_ = 0;
  // Bit y of column_[x] and bit x of row_[y]: cell (x, y) holds a tile. The grid has at most
  // 31 rows and 41 columns, frame included.
  std::array<uint32_t, 41> column_{};
  std::array<uint64_t, 31> row_{};
};

}  // namespace tavrel
