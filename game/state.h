// The game state: the grid of tile codes and every variable of the running game.
#pragma once

#include <array>
#include <cstdint>

namespace tavrel {

// Board[x][y]: column x (0..40), row y (0..30). Tiles stand in x = 1..Cols, y = 1..Rows;
// the ring around them is the always-empty frame that link paths may cross.
using Grid = std::array<std::array<int32_t, 31>, 41>;

struct GameState {
  Grid Board{};
  int32_t Difficulty = 0, Level = 0, Cols = 0, Rows = 0, OriginX = 0, OriginY = 0,
          CellWidth = 0, CellHeight = 0, KindCount = 0, TilesLeft = 0, TimeBonus = 0,
          LinkDelay = 0, Score = 0, PairPoints = 0, LinkX1 = 0, LinkX2 = 0, LinkY1 = 0,
          LinkY2 = 0, FirstX = 0, FirstY = 0, ClickCount = 0, LinkKind = 0;
  bool HasMove = false;
};

}  // namespace tavrel
