// The scan for the first pair of tiles that the link finder can join.
#include "game/pair.h"

#include <array>

#include "game/link.h"
#include "game/link_index.h"

namespace tavrel {

bool FindPair(GameState& s, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) {
  // The same scan, with the bitmask index answering for each pair of the same code; only the
  // pair the scan stops at goes through FindLink, which writes its record. The index agrees
  // with FindLink on every pair (tested), so a disagreement only moves the scan on.
  struct Tile {
    int32_t code;
    LinkIndex::Reach reach;
  };
  LinkIndex index;
  index.Index(s);
  std::array<Tile, 41 * 31> tiles;
  size_t count = 0;
  for (int32_t a = 1; a <= s.Cols; ++a)
    for (int32_t b = 1; b <= s.Rows; ++b)
      if (s.Board[a][b] != 0) tiles[count++] = {s.Board[a][b], index.ReachOf(a, b)};
  for (size_t i = 0; i < count; ++i)
    for (size_t j = 0; j < count; ++j) {
      if (i == j || tiles[j].code != tiles[i].code || !index.Links(tiles[i].reach, tiles[j].reach)) continue;
      const LinkIndex::Reach& a = tiles[i].reach;
      const LinkIndex::Reach& b = tiles[j].reach;
      if (FindLink(s, a.x, a.y, b.x, b.y)) {
        x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
        return true;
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
