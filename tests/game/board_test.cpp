// Tests of the presets, the level names and captions, dealing and shuffling.
#include "game/board.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/game/board_text.h"
#include "tests/game/test_random.h"

namespace tavrel {
namespace {

std::map<int32_t, int32_t> CodeCounts(const GameState& s) {
  std::map<int32_t, int32_t> counts;
  for (int32_t x = 1; x <= s.Cols; ++x)
    for (int32_t y = 1; y <= s.Rows; ++y) ++counts[s.Board[x][y]];
  return counts;
}

struct Preset {
  int32_t Difficulty, Level, Cols, Rows, OriginX, OriginY, CellWidth, CellHeight, KindCount,
      TilesLeft, TimeBonus, LinkDelay, Score, PairPoints;
};

const Preset kPresets[] = {
    {1, 1, 12, 7, 80, 100, 40, 50, 21, 84, 1, 500, 0, 50},
    {2, 1, 13, 8, 60, 80, 40, 50, 26, 104, 1, 500, 0, 50},
    {3, 1, 14, 9, 40, 60, 40, 50, 21, 126, 1, 500, 0, 50},
};

TEST(ApplyPreset, SetsTheColumnOfTheDifficulty) {
  for (const auto& p : kPresets) {
    SCOPED_TRACE(p.Difficulty);
    // A game in progress on another preset, with every other variable set.
    GameState s;
    s.Level = 9;
    s.Score = 1234;
    s.TilesLeft = 2;
    s.KindCount = 5;
    s.Cols = s.Rows = 3;
    s.LinkX1 = 1, s.LinkX2 = 2, s.LinkY1 = 3, s.LinkY2 = 4, s.LinkKind = 3;
    s.FirstX = 5, s.FirstY = 6, s.ClickCount = 1;
    s.HasMove = true;
    s.Board[1][1] = 7;
    GameState expected = s;
    expected.Difficulty = p.Difficulty, expected.Level = p.Level, expected.Cols = p.Cols;
    expected.Rows = p.Rows, expected.OriginX = p.OriginX, expected.OriginY = p.OriginY;
    expected.CellWidth = p.CellWidth, expected.CellHeight = p.CellHeight;
    expected.KindCount = p.KindCount, expected.TilesLeft = p.TilesLeft;
    expected.TimeBonus = p.TimeBonus, expected.LinkDelay = p.LinkDelay;
    expected.Score = p.Score, expected.PairPoints = p.PairPoints;

    ApplyPreset(s, p.Difficulty);
    EXPECT_EQ(StateFields(s), StateFields(expected));
    EXPECT_TRUE(s.Board == expected.Board) << "applying a preset does not deal";
  }
}

// Each preset deals every code of 1..KindCount equally often into a full block, clears
// the frame even after a larger board, and touches nothing but the grid.
TEST(DealBoard, CountsPerPresetAndAnEmptyFrame) {
  struct Expect {
    int32_t difficulty, tiles, kinds, each;
  };
  const Expect expects[] = {{kEasy, 84, 21, 4}, {kNormal, 104, 26, 4}, {kHard, 126, 21, 6}};
  ClockRandom random;
  for (const auto& e : expects) {
    SCOPED_TRACE(e.difficulty);
    // A hard board played before leaves tiles where the smaller boards have their frame.
    GameState s;
    ApplyPreset(s, kHard);
    DealBoard(s, random);
    ApplyPreset(s, e.difficulty);
    s.TilesLeft = 17;
    s.LinkKind = 2;
    const GameState before = s;
    DealBoard(s, random);
    EXPECT_EQ(StateFields(s), StateFields(before));
    EXPECT_TRUE(FrameEmpty(s));
    std::map<int32_t, int32_t> counts = CodeCounts(s);
    EXPECT_EQ(counts.count(0), 0u) << "the block is full";
    EXPECT_EQ(static_cast<int32_t>(counts.size()), e.kinds);
    for (const auto& [code, n] : counts) {
      EXPECT_GE(code, 1);
      EXPECT_LE(code, e.kinds);
      EXPECT_EQ(n, e.each) << "code " << code;
    }
    EXPECT_EQ(TilesOnBoard(s), e.tiles);
  }
}

// Every draw of a deal: the seed first, then for each cell, column by column, the target
// column from 1 to Cols - 1 and then the target row from 1 to Rows - 1.
TEST(DealBoard, DrawsInOrderWithinBounds) {
  for (int32_t d : {kEasy, kNormal, kHard}) {
    SCOPED_TRACE(d);
    GameState s;
    ApplyPreset(s, d);
    ScriptedRandom random;
    DealBoard(s, random);
    std::vector<ScriptedRandom::Call> expected = {ScriptedRandom::SeedCall()};
    for (int32_t i = 0; i < s.Cols * s.Rows; ++i) {
      expected.push_back(ScriptedRandom::NextCall(1, s.Cols - 1));
      expected.push_back(ScriptedRandom::NextCall(1, s.Rows - 1));
    }
    EXPECT_EQ(random.calls, expected);
  }
}

// A small board worked through by hand: the counter of the fill runs on from column to
// column (a b / c a / b c), then each cell in turn is exchanged with its scripted target.
TEST(DealBoard, ScrambleExchangesEachCellWithItsTarget) {
  GameState s;
  s.Cols = 3, s.Rows = 2, s.KindCount = 3;
  s.Board[2][1] = 9;  // whatever stood in the block before is dealt over
  // (tx, ty) for the cells (1,1) (1,2) (2,1) (2,2) (3,1) (3,2).
  ScriptedRandom random({2, 1, 1, 1, 1, 1, 2, 1, 2, 1, 1, 1});
  DealBoard(s, random);
  EXPECT_EQ(BlockText(s), (std::vector<std::string>{"cba", "cba"}));
  EXPECT_TRUE(FrameEmpty(s));
}

// A shuffle seeds, draws only for occupied cells and exchanges only with occupied targets.
TEST(ShuffleTiles, DrawsForTilesAndExchangesOnlyWithTiles) {
  GameState s = BoardFromText({"a.b", "cd.", ".ef"});
  // Targets for the tiles met column by column: (1,1)->(2,1) empty, (1,2)->(2,2),
  // (2,2)->(1,1), (2,3)->(1,2), (3,1)->(2,2), (3,3)->(1,1).
  ScriptedRandom random({2, 1, 2, 2, 1, 1, 1, 2, 2, 2, 1, 1});
  s.TilesLeft = 6;
  const GameState before = s;
  ShuffleTiles(s, random);
  EXPECT_EQ(BlockText(s), (std::vector<std::string>{"f.a", "eb.", ".dc"}));
  std::vector<ScriptedRandom::Call> expected = {ScriptedRandom::SeedCall()};
  for (int32_t i = 0; i < 6; ++i) {
    expected.push_back(ScriptedRandom::NextCall(1, 2));
    expected.push_back(ScriptedRandom::NextCall(1, 2));
  }
  EXPECT_EQ(random.calls, expected);
  EXPECT_EQ(StateFields(s), StateFields(before));
}

TEST(ShuffleTiles, EmptyBoardOnlySeeds) {
  GameState s;
  ApplyPreset(s, kEasy);
  ScriptedRandom random;
  ShuffleTiles(s, random);
  EXPECT_EQ(random.calls, std::vector<ScriptedRandom::Call>{ScriptedRandom::SeedCall()});
  EXPECT_EQ(TilesOnBoard(s), 0);
}

// Tiles left only in the last column and the last row can never be drawn as targets.
TEST(ShuffleTiles, TilesInTheLastColumnAndRowStay) {
  GameState s;
  ApplyPreset(s, kEasy);
  s.Board[12][1] = 1, s.Board[12][4] = 2, s.Board[12][7] = 3;
  s.Board[1][7] = 3, s.Board[5][7] = 1, s.Board[11][7] = 2;
  const GameState before = s;
  ClockRandom random;
  for (int32_t i = 0; i < 20; ++i) ShuffleTiles(s, random);
  EXPECT_TRUE(s.Board == before.Board);
}

// A real shuffle of a holed board keeps the occupied cells and the count of every code.
TEST(ShuffleTiles, KeepsOccupiedCellsAndCounts) {
  GameState s;
  ApplyPreset(s, kHard);
  ClockRandom random;
  DealBoard(s, random);
  for (int32_t x = 1; x <= s.Cols; ++x)
    for (int32_t y = 1; y <= s.Rows; ++y)
      if ((x * 7 + y * 3) % 5 == 0) s.Board[x][y] = 0;
  const GameState before = s;
  ShuffleTiles(s, random);
  EXPECT_EQ(CodeCounts(s), CodeCounts(before));
  bool moved = false;
  for (int32_t x = 1; x <= s.Cols; ++x)
    for (int32_t y = 1; y <= s.Rows; ++y) {
      EXPECT_EQ(s.Board[x][y] == 0, before.Board[x][y] == 0) << x << ", " << y;
      moved |= s.Board[x][y] != before.Board[x][y];
    }
  EXPECT_TRUE(moved) << "a shuffle of about a hundred tiles left every tile in place";
  EXPECT_TRUE(FrameEmpty(s));
}

}  // namespace
}  // namespace tavrel
