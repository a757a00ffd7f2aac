// Plays whole levels of every preset and checks after each step what must always hold.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/link.h"
#include "game/pair.h"
#include "game/shift.h"
#include "tests/game/board_text.h"
#include "tests/game/test_random.h"

namespace tavrel {
namespace {

// Whether cells from..to of a line are all occupied (an empty range counts as occupied).
template <typename Occupied>
bool Run(Occupied occupied, int32_t from, int32_t to) {
  for (int32_t i = from; i <= to; ++i)
    if (!occupied(i)) return false;
  return true;
}

// Whether the occupied cells of a line of n cells are exactly one unbroken run, or none.
template <typename Occupied>
bool OneRun(Occupied occupied, int32_t n, int32_t& first, int32_t& last) {
  first = 0, last = -1;
  for (int32_t i = 1; i <= n; ++i)
    if (occupied(i)) {
      if (first == 0) first = i;
      last = i;
    }
  return first == 0 || Run(occupied, first, last);
}

// Whether a line keeps the arrangement of its level; `n` is the line's length, `h` the
// middle, and the level's direction says where the run must start or end.
template <typename Occupied>
bool LineArranged(int32_t level, Occupied occupied, int32_t n, int32_t h) {
  int32_t first, last;
  switch (level) {
    case 2: case 7:  // packed toward the end
      return OneRun(occupied, n, first, last) && (first == 0 || last == n);
    case 3: case 6:  // packed toward the start
      return OneRun(occupied, n, first, last) && (first == 0 || first == 1);
    case 4: case 5: {  // full, or apart from an empty middle toward both edges
      if (Run(occupied, 1, n)) return true;
      if (occupied(h)) return false;
      int32_t i = 1;
      while (i < h && occupied(i)) ++i;
      for (; i < h; ++i)
        if (occupied(i)) return false;
      int32_t j = n;
      while (j > h && occupied(j)) --j;
      for (; j > h; --j)
        if (occupied(j)) return false;
      return true;
    }
    case 8: case 9:  // empty, or one run through the middle
      return OneRun(occupied, n, first, last) && (first == 0 || (first <= h && h <= last));
  }
  return false;
}

::testing::AssertionResult Arranged(const GameState& s, const std::vector<std::vector<bool>>& dealt) {
  const bool by_rows = s.Level == 5 || s.Level == 6 || s.Level == 7 || s.Level == 9;
  if (s.Level == 1) {
    // Nothing moves: every tile is still in a cell that was dealt and never emptied.
    for (int32_t x = 1; x <= s.Cols; ++x)
      for (int32_t y = 1; y <= s.Rows; ++y)
        if (s.Board[x][y] != 0 && !dealt[x][y])
          return ::testing::AssertionFailure() << "a tile moved to (" << x << ", " << y << ")";
    return ::testing::AssertionSuccess();
  }
  const int32_t lines = by_rows ? s.Rows : s.Cols, n = by_rows ? s.Cols : s.Rows;
  for (int32_t line = 1; line <= lines; ++line) {
    auto occupied = [&](int32_t i) {
      return (by_rows ? s.Board[i][line] : s.Board[line][i]) != 0;
    };
    if (!LineArranged(s.Level, occupied, n, n / 2))
      return ::testing::AssertionFailure() << (by_rows ? "row " : "column ") << line;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Invariants(const GameState& s) {
  std::map<int32_t, int32_t> counts;
  for (int32_t x = 1; x <= s.Cols; ++x)
    for (int32_t y = 1; y <= s.Rows; ++y)
      if (s.Board[x][y] != 0) ++counts[s.Board[x][y]];
  for (const auto& [code, n] : counts)
    if (n % 2 != 0 || code < 1 || code > s.KindCount)
      return ::testing::AssertionFailure() << "code " << code << " stands " << n << " times";
  if (!FrameEmpty(s)) return ::testing::AssertionFailure() << "a tile in the frame";
  if (s.TilesLeft != TilesOnBoard(s))
    return ::testing::AssertionFailure() << "TilesLeft " << s.TilesLeft << " but "
                                         << TilesOnBoard(s) << " tiles on the board";
  return ::testing::AssertionSuccess();
}

struct Pair {
  int32_t x1, y1, x2, y2;
};

// Every linkable pair, the first tile before the second in the scan's column-major order.
std::vector<Pair> LinkablePairs(GameState& s) {
  std::vector<Pair> pairs;
  for (int32_t a = 1; a <= s.Cols; ++a)
    for (int32_t b = 1; b <= s.Rows; ++b)
      for (int32_t c = a; c <= s.Cols; ++c)
        for (int32_t d = c == a ? b + 1 : 1; d <= s.Rows; ++d)
          if (s.Board[a][b] != 0 && s.Board[a][b] == s.Board[c][d] && FindLink(s, a, b, c, d))
            pairs.push_back({a, b, c, d});
  return pairs;
}

// From a full board, remove a random linkable pair and shift, shuffling when no pair is
// left, until the board is empty; every step keeps the counts, the frame, TilesLeft and
// the level's arrangement.
TEST(Play, WholeLevelsKeepTheRules) {
  std::mt19937 choose(2026);
  int32_t removals = 0, shuffles = 0, forced = 0;
  for (int32_t d : {kEasy, kNormal, kHard})
    for (int32_t level = 1; level <= 9; ++level) {
      SCOPED_TRACE(::testing::Message() << "difficulty " << d << " level " << level);
      GameState s;
      ApplyPreset(s, d);
      s.Level = level;
      SeededRandom random(static_cast<uint32_t>(d * 10 + level));
      DealBoard(s, random);
      std::vector<std::vector<bool>> dealt(s.Cols + 2, std::vector<bool>(s.Rows + 2, true));
      ASSERT_TRUE(Invariants(s));
      int32_t stuck = 0;
      while (s.TilesLeft > 0) {
        std::vector<Pair> pairs = LinkablePairs(s);
        // The scan finds a pair exactly when there is one, and the first of them.
        int32_t x1, y1, x2, y2;
        ASSERT_EQ(FindPair(s, x1, y1, x2, y2), !pairs.empty());
        if (!pairs.empty()) {
          ASSERT_EQ(x1, pairs[0].x1);
          ASSERT_EQ(y1, pairs[0].y1);
          ASSERT_EQ(x2, pairs[0].x2);
          ASSERT_EQ(y2, pairs[0].y2);
        }
        Pair p;
        if (!pairs.empty()) {
          p = pairs[std::uniform_int_distribution<size_t>(0, pairs.size() - 1)(choose)];
          stuck = 0;
        } else if (++stuck <= 10) {
          ShuffleTiles(s, random);
          ++shuffles;
          ASSERT_TRUE(Invariants(s));
          ASSERT_TRUE(Arranged(s, dealt));
          continue;
        } else {
          // Tiles that no shuffle can move (the last column and row are never targets)
          // may stay stuck; the level is finished by taking any two tiles of one code.
          ++forced;
          p = {0, 0, 0, 0};
          for (int32_t a = 1; a <= s.Cols && p.x1 == 0; ++a)
            for (int32_t b = 1; b <= s.Rows && p.x1 == 0; ++b)
              for (int32_t c = a; c <= s.Cols && p.x1 == 0; ++c)
                for (int32_t e = c == a ? b + 1 : 1; e <= s.Rows; ++e)
                  if (s.Board[a][b] != 0 && s.Board[a][b] == s.Board[c][e]) {
                    p = {a, b, c, e};
                    break;
                  }
          ASSERT_NE(p.x1, 0);
        }
        s.Board[p.x1][p.y1] = s.Board[p.x2][p.y2] = 0;
        dealt[p.x1][p.y1] = dealt[p.x2][p.y2] = false;
        ShiftTiles(s);
        s.TilesLeft -= 2;
        ++removals;
        ASSERT_TRUE(Invariants(s)) << ::testing::PrintToString(BlockText(s));
        ASSERT_TRUE(Arranged(s, dealt)) << ::testing::PrintToString(BlockText(s));
      }
    }
  // Nine levels of each preset, every tile removed.
  EXPECT_EQ(removals, 9 * (84 + 104 + 126) / 2);
  EXPECT_GT(shuffles, 0) << "no level ever got stuck, so no shuffle was checked";
  EXPECT_LT(forced, removals / 20);
}

}  // namespace
}  // namespace tavrel
