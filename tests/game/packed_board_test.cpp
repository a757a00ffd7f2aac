// Packed-board tests: the solver's shift moves exactly the tiles ShiftTiles moves, at every
// level, on boards of every shape, and reports each move so that a hash can follow.
#include "game/packed_board.h"

#include <gtest/gtest.h>

#include <random>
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

}  // namespace
}  // namespace tavrel
