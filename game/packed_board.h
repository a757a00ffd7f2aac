// A small copy of the block and its frame for the solver: one byte a cell, and the level's
// shift on it, telling each tile it moves so that a hash can follow.
#pragma once

#include <algorithm>
#include <cstdint>

#include "game/state.h"

namespace tavrel {

// Cell (x, y), frame included, is at x * stride + y: a column's cells are neighbours, so a
// board of the largest preset is 176 bytes, cheap to copy to every child position.
struct PackedShape {
  int32_t cols = 0, rows = 0, stride = 0;
  explicit PackedShape(const GameState& s) : cols(s.Cols), rows(s.Rows), stride(s.Rows + 2) {}
  int32_t Cells() const { return (cols + 2) * stride; }
  int32_t At(int32_t x, int32_t y) const { return x * stride + y; }
};

namespace packed_detail {

// The basic step of every rule, as ShiftTiles takes it: an empty visited cell takes the tile
// of its near neighbour, or else, where allowed, whatever its far neighbour holds. `step` is
// the offset of the near neighbour; nearIn and farIn say whether each lies inside the block.
template <typename Moved>
inline void Visit(uint8_t* c, int32_t i, int32_t step, bool nearIn, bool farIn, Moved& moved) {
  if (c[i] != 0) return;
  int32_t from = i + step;
  if (!nearIn || c[from] == 0) {
    if (!farIn) return;
    from += step;
    if (c[from] == 0) return;  // two empty cells trade nothing
  }
  c[i] = c[from];
  c[from] = 0;
  moved(from, i);
}

}  // namespace packed_detail

// Levels 2, 3, 6 and 7 move each column (2, 3) or row (6, 7) on its own: one line of the
// shift, column or row `line`, as ShiftTiles takes it.
template <typename Moved>
void PackedShiftLine(uint8_t* c, const PackedShape& g, int32_t level, int32_t line, Moved& moved) {
  using packed_detail::Visit;
  const int32_t R = g.rows, C = g.cols, S = g.stride;
  auto rowIn = [R](int32_t y) { return y >= 1 && y <= R; };
  auto colIn = [C](int32_t x) { return x >= 1 && x <= C; };
  const int32_t x = line, y = line;
  switch (level) {
    case 2:  // fall down
      for (int32_t v = R; v >= 1; --v) Visit(c, g.At(x, v), -1, rowIn(v - 1), rowIn(v - 2), moved);
      break;
    case 3:  // rise up
      for (int32_t v = 1; v <= R; ++v) Visit(c, g.At(x, v), 1, rowIn(v + 1), rowIn(v + 2), moved);
      break;
    case 6:  // move left
      for (int32_t v = 1; v <= C; ++v) Visit(c, g.At(v, y), S, colIn(v + 1), colIn(v + 2), moved);
      break;
    case 7:  // move right; column 1 not visited
      for (int32_t v = C; v >= 2; --v) Visit(c, g.At(v, y), -S, colIn(v - 1), colIn(v - 2), moved);
      break;
    default:
      break;
  }
}

// Levels 2, 3, 6 and 7 on a board whose lines are all packed against the side their shift
// moves them to, just after the tiles at cells a and b were taken out: the shift closes up the
// line or two lines of those cells toward that side, keeping the order of their tiles, and
// moves nothing else. The same moves as PackedShiftLine on those lines, found without visiting
// every cell; moved(from, to) is called for each.
template <typename Moved>
void PackedCloseUp(uint8_t* c, const PackedShape& g, int32_t level, int32_t a, int32_t b, Moved&& moved) {
  // A cell's line: its cell on the side it packs to, the step away from that side, its length,
  // and the cell's index counted from there.
  struct Line {
    int32_t first, step, length, index;
  };
  auto lineOf = [&](int32_t cell) -> Line {
    const int32_t x = cell / g.stride, y = cell % g.stride;
    switch (level) {
      case 2: return {g.At(x, g.rows), -1, g.rows, g.rows - y};
      case 3: return {g.At(x, 1), 1, g.rows, y - 1};
      case 6: return {g.At(1, y), g.stride, g.cols, x - 1};
      default: return {g.At(g.cols, y), -g.stride, g.cols, g.cols - x};  // 7
    }
  };
  // Tiles after the first gap move up, over the second gap too when it lies in the same line,
  // until the line's tiles end.
  auto closeUp = [&](const Line& line, int32_t gap, int32_t otherGap) {
    int32_t to = gap;
    for (int32_t j = gap + 1; j < line.length; ++j) {
      const int32_t from = line.first + j * line.step;
      if (c[from] == 0) {
        if (j == otherGap) continue;
        break;
      }
      const int32_t cell = line.first + to * line.step;
      c[cell] = c[from];
      c[from] = 0;
      moved(from, cell);
      ++to;
    }
  };
  const Line la = lineOf(a), lb = lineOf(b);
  if (la.first == lb.first) {
    closeUp(la, std::min(la.index, lb.index), std::max(la.index, lb.index));
  } else {
    closeUp(la, la.index, -1);
    closeUp(lb, lb.index, -1);
  }
}

// The same moves as ShiftTiles(s) at `level` on the packed cells; moved(from, to) is called
// for each tile that moves, after it moved. Lines of the block never exchange tiles, so each
// column (levels 2, 3, 4, 8) or row (5, 6, 7, 9) is taken whole, in ShiftTiles' order within it.
template <typename Moved>
void PackedShift(uint8_t* c, const PackedShape& g, int32_t level, Moved&& moved) {
  using packed_detail::Visit;
  const int32_t R = g.rows, C = g.cols, S = g.stride;
  const int32_t hr = R / 2, hc = C / 2;
  auto rowIn = [R](int32_t y) { return y >= 1 && y <= R; };
  auto colIn = [C](int32_t x) { return x >= 1 && x <= C; };
  switch (level) {
    case 2:
    case 3:
      for (int32_t x = 1; x <= C; ++x) PackedShiftLine(c, g, level, x, moved);
      break;
    case 6:
    case 7:
      for (int32_t y = 1; y <= R; ++y) PackedShiftLine(c, g, level, y, moved);
      break;
    case 4:  // part vertically: row hr never visited, no jump next to it
      for (int32_t x = 1; x <= C; ++x) {
        for (int32_t y = 1; y <= hr - 1; ++y)
          Visit(c, g.At(x, y), 1, rowIn(y + 1), y != hr - 1 && rowIn(y + 2), moved);
        for (int32_t y = R; y >= hr + 1; --y)
          Visit(c, g.At(x, y), -1, rowIn(y - 1), y != hr + 1 && rowIn(y - 2), moved);
      }
      break;
    case 5:  // part horizontally: column hc never visited, no jump next to it
      for (int32_t y = 1; y <= R; ++y) {
        for (int32_t x = 1; x <= hc - 1; ++x)
          Visit(c, g.At(x, y), S, colIn(x + 1), x != hc - 1 && colIn(x + 2), moved);
        for (int32_t x = C; x >= hc + 1; --x)
          Visit(c, g.At(x, y), -S, colIn(x - 1), x != hc + 1 && colIn(x - 2), moved);
      }
      break;
    case 8:  // gather vertically: row hr from above first, then from below
      for (int32_t x = 1; x <= C; ++x) {
        for (int32_t y = hr; y >= 1; --y) Visit(c, g.At(x, y), -1, rowIn(y - 1), rowIn(y - 2), moved);
        for (int32_t y = hr; y <= R; ++y) Visit(c, g.At(x, y), 1, rowIn(y + 1), rowIn(y + 2), moved);
      }
      break;
    case 9:  // gather horizontally: column hc from the left first; column C not visited
      for (int32_t y = 1; y <= R; ++y) {
        for (int32_t x = hc; x >= 1; --x) Visit(c, g.At(x, y), -S, colIn(x - 1), colIn(x - 2), moved);
        for (int32_t x = hc; x <= C - 1; ++x) Visit(c, g.At(x, y), S, colIn(x + 1), colIn(x + 2), moved);
      }
      break;
    default:  // level 1 moves nothing
      break;
  }
}

}  // namespace tavrel
