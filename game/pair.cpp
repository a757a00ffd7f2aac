// The scan for the first pair of tiles that the link finder can join.
#include "game/pair.h"

#include <array>

#include "game/link.h"
#include "game/link_index.h"

namespace tavrel {

bool FindPair(GameState& s, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) {
  // The literal scan, with the bitmask index answering for each pair of the same code; only the
  // pair the scan stops at goes through FindLink, which writes its record. The index agrees
  // with FindLink on every pair (tested), so a disagreement only moves the scan on.
  // The tiles in scan order, small enough to keep on any stack.
  struct Tile {
    int32_t code;
    int16_t x, y;
  };
  std::array<Tile, 41 * 31> tiles;
  size_t count = 0;
  for (int32_t a = 1; a <= s.Cols; ++a)
    for (int32_t b = 1; b <= s.Rows; ++b)
      if (s.Board[a][b] != 0) tiles[count++] = {s.Board[a][b], static_cast<int16_t>(a), static_cast<int16_t>(b)};
  LinkIndex index;
  index.Index(s);
  for (size_t i = 0; i < count; ++i) {
    const Tile& t = tiles[i];
    const LinkIndex::Reach first = index.ReachOf(t.x, t.y);
    for (size_t j = 0; j < count; ++j) {
      const Tile& u = tiles[j];
      if (j == i || u.code != t.code || !index.Links(first, index.ReachOf(u.x, u.y))) continue;
      if (FindLink(s, t.x, t.y, u.x, u.y)) {
        x1 = t.x, y1 = t.y, x2 = u.x, y2 = u.y;
        return true;
      }
    }
  }
  s.LinkX1 = s.LinkY1 = s.LinkX2 = s.LinkY2 = 0;
  return false;
}

bool FindPairLiteral(GameState& s, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) {
  for (int32_t a = 1; a <= s.Cols; ++a)
    for (int32_t b = 1; b <= s.Rows; ++b) {
      if (s.Board[a][b] == 0) continue;
      for (int32_t c = 1; c <= s.Cols; ++c)
        for (int32_t d = 1; d <= s.Rows; ++d) {
          if (a == c && b == d) continue;
          if (FindLink(s, a, b, c, d)) {
            x1 = a, y1 = b, x2 = c, y2 = d;
            return true;
          }
        }
    }
  // A board without a pair leaves the record as the last failed call cleared it.
  s.LinkX1 = s.LinkY1 = s.LinkX2 = s.LinkY2 = 0;
  return false;
}

}  // namespace tavrel
