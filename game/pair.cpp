// The scan for the first pair of tiles that the link finder can join.
#include "game/pair.h"

#include "game/link.h"

namespace tavrel {

bool FindPair(GameState& s, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) {
  for (int32_t a = 1; a <= s.Cols; ++a)
    for (int32_t b = 1; b <= s.Rows; ++b) {
      const int32_t code = s.Board[a][b];
      if (code == 0) continue;
      for (int32_t c = 1; c <= s.Cols; ++c)
        for (int32_t d = 1; d <= s.Rows; ++d) {
          // A partner of another code fails at FindLink's first test; skipping the call
          // changes nothing, since a failed call only clears the record, as the end does.
          if (s.Board[c][d] != code || (a == c && b == d)) continue;
          if (FindLink(s, a, b, c, d)) {
            x1 = a, y1 = b, x2 = c, y2 = d;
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
