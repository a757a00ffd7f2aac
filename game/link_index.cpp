// A fast, read-only answer to whether two tiles link, from bitmasks of the occupied cells.
#include "game/link_index.h"

#include <algorithm>

namespace tavrel {

void LinkIndex::Clear(int32_t cols, int32_t rows) {
  cols_ = cols;
  rows_ = rows;
  std::fill(column_.begin(), column_.begin() + cols + 2, 0u);
  std::fill(row_.begin(), row_.begin() + rows + 2, uint64_t{0});
}

void LinkIndex::Index(const GameState& s) {
  Clear(s.Cols, s.Rows);
  for (int32_t x = 0; x <= s.Cols + 1; ++x)
    for (int32_t y = 0; y <= s.Rows + 1; ++y)
      if (s.Board[x][y] != 0) Occupy(x, y);
}

}  // namespace tavrel
