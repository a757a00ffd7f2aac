// A hard board whose only pair, once removed, leaves no two tiles that can be joined: the
// removal whose dead-end check scans the whole board and finds nothing, for the benchmarks.
#pragma once

#include <random>
#include <set>
#include <vector>

#include "game/link.h"
#include "game/pair.h"
#include "game/state.h"

namespace tavrel {

// A full hard board with one adjacent pair, laid so that once the pair is gone no two tiles
// can be joined: no two neighbours share a letter, each edge of the block holds each letter at
// most once, and the six neighbours of the pair differ. Returns false when the random draw
// could not satisfy this, or the scan disagrees.
inline bool LayDeadEndBoard(GameState& s, uint32_t seed, int32_t px, int32_t py) {
  std::mt19937 engine(seed);
  const int32_t qx = px + 1, qy = py;
  auto inHole = [&](int32_t x, int32_t y) { return (x == px || x == qx) && y == py; };
  auto nextToHole = [&](int32_t x, int32_t y) {
    return !inHole(x, y) && ((y == py && (x == px - 1 || x == qx + 1)) || ((y == py - 1 || y == py + 1) && (x == px || x == qx)));
  };
  for (int32_t x = 0; x <= s.Cols + 1; ++x)
    for (int32_t y = 0; y <= s.Rows + 1; ++y) s.Board[x][y] = 0;
  for (int32_t x = 1; x <= s.Cols; ++x)
    for (int32_t y = 1; y <= s.Rows; ++y) {
      if (inHole(x, y)) continue;
      std::set<int32_t> taken = {s.Board[x - 1][y], s.Board[x][y - 1]};
      for (int32_t i = 1; i <= s.Cols; ++i) {
        if (y == 1) taken.insert(s.Board[i][1]);
        if (y == s.Rows) taken.insert(s.Board[i][s.Rows]);
      }
      for (int32_t j = 1; j <= s.Rows; ++j) {
        if (x == 1) taken.insert(s.Board[1][j]);
        if (x == s.Cols) taken.insert(s.Board[s.Cols][j]);
      }
      if (nextToHole(x, y))
        for (int32_t i = 1; i <= s.Cols; ++i)
          for (int32_t j = 1; j <= s.Rows; ++j)
            if (nextToHole(i, j)) taken.insert(s.Board[i][j]);
      std::vector<int32_t> free;
      for (int32_t code = 1; code <= 26; ++code)
        if (!taken.count(code)) free.push_back(code);
      if (free.empty()) return false;
      s.Board[x][y] = free[std::uniform_int_distribution<size_t>(0, free.size() - 1)(engine)];
    }
  s.Board[px][py] = s.Board[qx][qy] = 26;
  s.TilesLeft = s.Cols * s.Rows;
  GameState after = s;
  after.Board[px][py] = after.Board[qx][qy] = 0;
  int32_t x1, y1, x2, y2;
  GameState probe = s;
  return FindLink(probe, qx, qy, px, py) && !FindPair(after, x1, y1, x2, y2);
}

}  // namespace tavrel
