// The nine level rules that move the remaining tiles after every removed pair.
#include "game/shift.h"

#include <cstdint>

#include "game/board.h"

namespace tavrel {

namespace {

// The side tiles come from, as the offset of the near neighbour from the visited cell.
struct Side {
  int32_t dx, dy;
};
constexpr Side kFromAbove{0, -1}, kFromBelow{0, 1}, kFromLeft{-1, 0}, kFromRight{1, 0};

bool InBlock(const GameState& s, int32_t x, int32_t y) {
  return x >= 1 && x <= s.Cols && y >= 1 && y <= s.Rows;
}

// The basic step: an empty visited cell takes the tile of its near neighbour, or else,
// where allowed, whatever its far neighbour holds, jumping over the empty near one.
void Visit(GameState& s, int32_t x, int32_t y, Side side, bool mayJump = true) {
  int32_t& cell = s.Board[x][y];
  if (cell != 0) return;
  const int32_t nx = x + side.dx, ny = y + side.dy;
  if (InBlock(s, nx, ny) && s.Board[nx][ny] != 0) {
    SwapCells(cell, s.Board[nx][ny]);
    return;
  }
  const int32_t fx = x + 2 * side.dx, fy = y + 2 * side.dy;
  if (mayJump && InBlock(s, fx, fy)) SwapCells(cell, s.Board[fx][fy]);
}

void FallDown(GameState& s) {
  for (int32_t x = 1; x <= s.Cols; ++x)
    for (int32_t y = s.Rows; y >= 1; --y) Visit(s, x, y, kFromAbove);
}

void RiseUp(GameState& s) {
  for (int32_t x = 1; x <= s.Cols; ++x)
    for (int32_t y = 1; y <= s.Rows; ++y) Visit(s, x, y, kFromBelow);
}

// Row h is never visited; the jumps next to it are forbidden so no tile crosses it.
void PartVertically(GameState& s) {
  const int32_t h = s.Rows / 2;
  for (int32_t x = 1; x <= s.Cols; ++x)
    for (int32_t y = 1; y <= h - 1; ++y) Visit(s, x, y, kFromBelow, y != h - 1);
  for (int32_t x = 1; x <= s.Cols; ++x)
    for (int32_t y = s.Rows; y >= h + 1; --y) Visit(s, x, y, kFromAbove, y != h + 1);
}

// Column h is never visited; the jumps next to it are forbidden so no tile crosses it.
void PartHorizontally(GameState& s) {
  const int32_t h = s.Cols / 2;
  for (int32_t x = 1; x <= h - 1; ++x)
    for (int32_t y = 1; y <= s.Rows; ++y) Visit(s, x, y, kFromRight, x != h - 1);
  for (int32_t x = s.Cols; x >= h + 1; --x)
    for (int32_t y = 1; y <= s.Rows; ++y) Visit(s, x, y, kFromLeft, x != h + 1);
}

void MoveLeft(GameState& s) {
  for (int32_t y = 1; y <= s.Rows; ++y)
    for (int32_t x = 1; x <= s.Cols; ++x) Visit(s, x, y, kFromRight);
}

// Column 1 is not visited: it has nothing on its left to take from.
void MoveRight(GameState& s) {
  for (int32_t y = 1; y <= s.Rows; ++y)
    for (int32_t x = s.Cols; x >= 2; --x) Visit(s, x, y, kFromLeft);
}

// Row h is visited twice: filled from above first, then from below if still empty.
void GatherVertically(GameState& s) {
  const int32_t h = s.Rows / 2;
  for (int32_t x = 1; x <= s.Cols; ++x)
    for (int32_t y = h; y >= 1; --y) Visit(s, x, y, kFromAbove);
  for (int32_t x = 1; x <= s.Cols; ++x)
    for (int32_t y = h; y <= s.Rows; ++y) Visit(s, x, y, kFromBelow);
}

// Column h is visited twice, from the left first; column Cols is not visited.
void GatherHorizontally(GameState& s) {
  const int32_t h = s.Cols / 2;
  for (int32_t x = h; x >= 1; --x)
    for (int32_t y = 1; y <= s.Rows; ++y) Visit(s, x, y, kFromLeft);
  for (int32_t x = h; x <= s.Cols - 1; ++x)
    for (int32_t y = 1; y <= s.Rows; ++y) Visit(s, x, y, kFromRight);
}

}  // namespace

void ShiftTiles(GameState& s) {
  switch (s.Level) {
    case 2: FallDown(s); break;
    case 3: RiseUp(s); break;
    case 4: PartVertically(s); break;
    case 5: PartHorizontally(s); break;
    case 6: MoveLeft(s); break;
    case 7: MoveRight(s); break;
    case 8: GatherVertically(s); break;
    case 9: GatherHorizontally(s); break;
    default: break;  // level 1 moves nothing
  }
}

}  // namespace tavrel
