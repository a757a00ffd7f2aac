// Packed-board tests: the solver's shift moves exactly the tiles ShiftTiles moves, at every
// level, on boards of every shape, and reports each move so that a hash can follow.
#include "game/packed_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "game/shift.h"
#include "tests/game/board_text.h"

namespace tavrel {
namespace {

std::vector<uint8_t> Pack(const GameState& s, const PackedShape& g) {
  std::vector<uint8_t> cells(static_cast<size_t>(g.Cells()), 0);
  for (int32_t x = 0; x <= s.Cols + 1; ++x)
    for (int32_t y = 0; y <= s.Rows + 1; ++y)
      cells[static_cast<size_t>(g.At(x, y))] = static_cast<uint8_t>(s.Board[x][y]);
  return cells;
}

// Shapes down to one row or column, where the middle rules visit the frame itself.
TEST(PackedShift, MovesWhatShiftTilesMovesAtEveryLevelAndReportsEachMove) {
  std::mt19937 rng(7);
  int moves = 0;
  for (int32_t level = 1; level <= 9; ++level)
    for (int board = 0; board < 300; ++board) {
      GameState s;
      s.Level = level;
      s.Cols = std::uniform_int_distribution<int32_t>(1, 14)(rng);
      s.Rows = std::uniform_int_distribution<int32_t>(1, 9)(rng);
      const int32_t fill = std::uniform_int_distribution<int32_t>(20, 95)(rng);
      for (int32_t x = 1; x <= s.Cols; ++x)
        for (int32_t y = 1; y <= s.Rows; ++y)
          if (std::uniform_int_distribution<int32_t>(1, 100)(rng) <= fill)
            s.Board[x][y] = std::uniform_int_distribution<int32_t>(1, 26)(rng);
      const PackedShape g(s);
      std::vector<uint8_t> cells = Pack(s, g);
      // Replaying the reported moves on a second copy must give the same cells.
      std::vector<uint8_t> replayed = cells;
      PackedShift(cells.data(), g, level, [&](int32_t from, int32_t to) {
        ASSERT_EQ(replayed[static_cast<size_t>(to)], 0) << "a move onto a tile";
        replayed[static_cast<size_t>(to)] = replayed[static_cast<size_t>(from)];
        replayed[static_cast<size_t>(from)] = 0;
        ++moves;
      });
      ShiftTiles(s);
      ASSERT_EQ(cells, Pack(s, g)) << "level " << level << ::testing::PrintToString(BlockText(s));
      ASSERT_EQ(replayed, cells) << "level " << level;
    }
  EXPECT_GT(moves, 5000);
}

// Lines packed against their side, as every board of levels 2, 3, 6 and 7 is once dealt and
// shifted; two tiles taken out, from one line or two, next to each other or apart, at the ends.
TEST(PackedShift, ClosingUpTwoPackedLinesMovesWhatTheShiftMoves) {
  std::mt19937 rng(11);
  int moves = 0;
  for (int32_t level : {2, 3, 6, 7})
    for (int board = 0; board < 500; ++board) {
      GameState s;
      s.Level = level;
      s.Cols = std::uniform_int_distribution<int32_t>(1, 14)(rng);
      s.Rows = std::uniform_int_distribution<int32_t>(1, 9)(rng);
      const bool columns = level == 2 || level == 3;
      const int32_t lines = columns ? s.Cols : s.Rows, length = columns ? s.Rows : s.Cols;
      std::vector<std::pair<int32_t, int32_t>> tiles;
      for (int32_t line = 1; line <= lines; ++line) {
        const int32_t filled = std::uniform_int_distribution<int32_t>(0, length)(rng);
        for (int32_t i = 1; i <= filled; ++i) {
          // i counts from the side the line packs to.
          const int32_t along = level == 2 || level == 7 ? length + 1 - i : i;
          const int32_t x = columns ? line : along, y = columns ? along : line;
          s.Board[x][y] = std::uniform_int_distribution<int32_t>(1, 26)(rng);
          tiles.push_back({x, y});
        }
      }
      if (tiles.size() < 2) continue;
      std::shuffle(tiles.begin(), tiles.end(), rng);
      const PackedShape g(s);
      for (int32_t k = 0; k < 2; ++k) s.Board[tiles[k].first][tiles[k].second] = 0;
      std::vector<uint8_t> closed = Pack(s, g), shifted = closed;
      std::vector<uint8_t> replayed = closed;
      PackedCloseUp(closed.data(), g, level, g.At(tiles[0].first, tiles[0].second),
                    g.At(tiles[1].first, tiles[1].second), [&](int32_t from, int32_t to) {
                      ASSERT_EQ(replayed[static_cast<size_t>(to)], 0) << "a move onto a tile";
                      replayed[static_cast<size_t>(to)] = replayed[static_cast<size_t>(from)];
                      replayed[static_cast<size_t>(from)] = 0;
                      ++moves;
                    });
      PackedShift(shifted.data(), g, level, [](int32_t, int32_t) {});
      ASSERT_EQ(closed, shifted) << "level " << level << ::testing::PrintToString(BlockText(s));
      ASSERT_EQ(replayed, closed) << "level " << level;
    }
  EXPECT_GT(moves, 3000);
}

}  // namespace
}  // namespace tavrel
