// Solver tests: agreement with a plain exhaustive search, winning lines replayed through the
// rules, lost and greedy-losing boards per level, budgets, and the fast link test.
#include "game/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/link.h"
#include "game/link_index.h"
#include "game/pair.h"
#include "game/shift.h"
#include "tests/game/board_text.h"

namespace tavrel {
namespace {

std::string Key(const GameState& s) {
  std::string key;
  for (int32_t x = 1; x <= s.Cols; ++x)
    for (int32_t y = 1; y <= s.Rows; ++y) key += static_cast<char>('0' + s.Board[x][y]);
  return key;
}

// The reference: every ordered cell pair that FindLink joins, on a copy, then the shift;
// only the positions found lost are remembered.
bool ExhaustivelyWinnable(const GameState& s, std::set<std::string>& lost) {
  if (TilesOnBoard(s) == 0) return true;
  if (lost.count(Key(s))) return false;
  for (int32_t a = 1; a <= s.Cols; ++a)
    for (int32_t b = 1; b <= s.Rows; ++b)
      for (int32_t c = 1; c <= s.Cols; ++c)
        for (int32_t d = 1; d <= s.Rows; ++d) {
          GameState t = s;
          if (t.Board[a][b] == 0 || !FindLink(t, a, b, c, d)) continue;
          t.Board[a][b] = t.Board[c][d] = 0;
          ShiftTiles(t);
          if (ExhaustivelyWinnable(t, lost)) return true;
        }
  lost.insert(Key(s));
  return false;
}

bool ExhaustivelyWinnable(const GameState& s) {
  std::set<std::string> lost;
  return ExhaustivelyWinnable(s, lost);
}

// Plays the line on a copy through FindLink and ShiftTiles and says whether it empties it.
::testing::AssertionResult LineEmptiesBoard(const GameState& s, const std::vector<PairMove>& line) {
  GameState t = s;
  t.TilesLeft = TilesOnBoard(t);
  if (!PlayLine(t, line)) return ::testing::AssertionFailure() << "a pair of the line does not link";
  if (TilesOnBoard(t) != 0 || t.TilesLeft != 0)
    return ::testing::AssertionFailure() << TilesOnBoard(t) << " tiles left after the line";
  return ::testing::AssertionSuccess();
}

// A small board of pairs: cols x rows cells, `empty` of them left empty, kinds a, b, c, ...
GameState RandomSmallBoard(std::mt19937& rng, int32_t cols, int32_t rows, int32_t kinds,
                           int32_t empty, int32_t level) {
  GameState s;
  s.Cols = cols;
  s.Rows = rows;
  s.Level = level;
  std::vector<int32_t> codes;
  for (int32_t i = 0; i < cols * rows - empty; ++i) codes.push_back(i / 2 % kinds + 1);
  codes.resize(static_cast<size_t>(cols * rows), 0);
  std::shuffle(codes.begin(), codes.end(), rng);
  size_t i = 0;
  for (int32_t x = 1; x <= cols; ++x)
    for (int32_t y = 1; y <= rows; ++y) s.Board[x][y] = codes[i++];
  return s;
}

// In either order of pairs: the winnable-deal rule's, and the emptiest rows first.
TEST(Solver, AgreesWithExhaustiveSearchOnSmallBoardsAtEveryLevel) {
  std::mt19937 rng(2024);
  struct Shape {
    int32_t cols, rows, kinds, empty;
  };
  const Shape shapes[] = {{4, 4, 8, 0}, {4, 4, 4, 0}, {5, 3, 4, 1}, {4, 3, 3, 0}, {5, 4, 6, 4}};
  int won = 0, lost = 0;
  for (int32_t level = 1; level <= 9; ++level)
    for (const Shape& shape : shapes)
      for (int trial = 0; trial < 12; ++trial) {
        const GameState s =
            RandomSmallBoard(rng, shape.cols, shape.rows, shape.kinds, shape.empty, level);
        const bool winnable = ExhaustivelyWinnable(s);
        for (bool emptiestRowsFirst : {false, true}) {
          SolveLimits limits;
          limits.emptiestRowsFirst = emptiestRowsFirst;
          const SolveResult r = SolveBoard(s, limits);
          ASSERT_NE(r.verdict, Verdict::Unknown) << "level " << level << ::testing::PrintToString(BlockText(s));
          EXPECT_EQ(r.verdict == Verdict::Won, winnable) << "level " << level << ", emptiest rows first "
                                                         << emptiestRowsFirst << ::testing::PrintToString(BlockText(s));
          if (r.verdict == Verdict::Won) {
            EXPECT_TRUE(LineEmptiesBoard(s, r.line));
          }
        }
        (winnable ? won : lost)++;
      }
  // The boards must exercise both answers, or the agreement shows little.
  EXPECT_GT(won, 100);
  EXPECT_GT(lost, 30);
}

TEST(Solver, WinningLinesOfRealDealsReplayToAnEmptyBoardAndLeaveTheStateAlone) {
  int won = 0;
  for (int32_t d = kEasy; d <= kHard; ++d)
    for (int32_t level = 1; level <= 9; ++level)
      for (uint32_t seed = 1; seed <= 3; ++seed) {
        GameState s;
        ApplyPreset(s, d);
        s.Level = level;
        SeededRandom random(seed);
        DealBoard(s, random);
        s.LinkKind = 3;
        s.LinkX1 = 7;
        const GameState before = s;
        for (bool emptiestRowsFirst : {false, true}) {
          SolveLimits limits;
          limits.nodes = 30000;
          limits.emptiestRowsFirst = emptiestRowsFirst;
          const SolveResult r = SolveBoard(s, limits);
          EXPECT_EQ(s.Board, before.Board);
          EXPECT_EQ(StateFields(s), StateFields(before));
          if (r.verdict != Verdict::Won) continue;
          ++won;
          EXPECT_EQ(r.line.size(), static_cast<size_t>(s.Cols * s.Rows / 2));
          EXPECT_TRUE(LineEmptiesBoard(s, r.line))
              << "difficulty " << d << " level " << level << ", emptiest rows first " << emptiestRowsFirst;
        }
      }
  EXPECT_GT(won, 140);  // of 81 deals, each searched in two orders
}

// Full 4 x 4 boards of eight pairs, each lost at its level although a pair links now.
TEST(Solver, ProvesEachLevelsFixtureLostThoughAPairLinks) {
  const std::vector<std::string> boards[] = {
      {"abde", "bcae", "cdgh", "ffhg"}, {"dfcb", "eagg", "fbde", "chha"},
      {"gaba", "hgce", "bdhf", "fecd"}, {"fbcg", "edef", "gacb", "adhh"},
      {"hfah", "ccfa", "gedb", "dbeg"}, {"ghfg", "acbd", "defh", "beca"},
      {"cegf", "bfed", "adah", "bghc"}, {"agbg", "bead", "hfcf", "echd"},
      {"acfg", "dagb", "fhed", "ehbc"},
  };
  for (int32_t level = 1; level <= 9; ++level) {
    GameState s = BoardFromText(boards[level - 1]);
    s.Level = level;
    GameState scan = s;
    int32_t x1, y1, x2, y2;
    EXPECT_TRUE(FindPair(scan, x1, y1, x2, y2)) << "level " << level;
    EXPECT_EQ(SolveBoard(s).verdict, Verdict::Lost) << "level " << level;
    EXPECT_FALSE(ExhaustivelyWinnable(s)) << "level " << level;
  }
}

// Removing the scan's first pair again and again, as repeated automatic removals do.
bool GreedyClears(GameState s) {
  int32_t x1, y1, x2, y2;
  while (TilesOnBoard(s) > 0 && FindPair(s, x1, y1, x2, y2)) {
    s.Board[x1][y1] = s.Board[x2][y2] = 0;
    ShiftTiles(s);
  }
  return TilesOnBoard(s) == 0;
}

TEST(Solver, WinsBoardsThatTakingTheFirstPairLoses) {
  struct Case {
    int32_t level;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {1, {"cabb", "baca", "cbac"}},
      {6, {"ccba", "aabb", "cabc"}},
      {9, {"acac", "babc", "bcba"}},
  };
  for (const Case& c : cases) {
    GameState s = BoardFromText(c.rows);
    s.Level = c.level;
    EXPECT_FALSE(GreedyClears(s)) << "level " << c.level;
    const SolveResult r = SolveBoard(s);
    ASSERT_EQ(r.verdict, Verdict::Won) << "level " << c.level;
    EXPECT_TRUE(LineEmptiesBoard(s, r.line));
  }
}

TEST(Solver, AnEmptyBoardIsWonAndABoardWithoutAPairLost) {
  GameState empty = BoardFromText({"....", "...."});
  const SolveResult won = SolveBoard(empty);
  EXPECT_EQ(won.verdict, Verdict::Won);
  EXPECT_TRUE(won.line.empty());

  GameState stuck = BoardFromText({"ab", "ba"});  // the diagonal pairs block each other
  stuck.Level = 2;
  EXPECT_EQ(SolveBoard(stuck).verdict, Verdict::Lost);
}

TEST(Solver, StopsWithUnknownAtItsNodeBudgetOrWhenTheCallerSaysStop) {
  // Normal level 6 deals are the slowest to decide; one that a handful of positions cannot.
  GameState s;
  ApplyPreset(s, kNormal);
  s.Level = 6;
  SeededRandom random(1);
  DealBoard(s, random);

  SolveLimits tiny;
  tiny.nodes = 10;
  const SolveResult r = SolveBoard(s, tiny);
  EXPECT_EQ(r.verdict, Verdict::Unknown);
  EXPECT_LE(r.nodes, 10);

  int asked = 0;
  SolveLimits stop;
  stop.nodes = 100000000;
  stop.keepGoing = [&asked] { return ++asked < 3; };
  const SolveResult stopped = SolveBoard(s, stop);
  if (stopped.verdict == Verdict::Unknown) {
    EXPECT_EQ(asked, 3);
    EXPECT_LE(stopped.nodes, 3 * 256);
  } else {
    // Won or lost before the third question: then it was asked no more than that.
    EXPECT_LE(asked, 3);
  }
}

TEST(Solver, SameSeedSameLine) {
  GameState s;
  ApplyPreset(s, kHard);
  s.Level = 7;
  SeededRandom random(4);
  DealBoard(s, random);
  const SolveResult a = SolveBoard(s), b = SolveBoard(s);
  EXPECT_EQ(a.verdict, b.verdict);
  EXPECT_EQ(a.line, b.line);
  EXPECT_EQ(a.nodes, b.nodes);
}

// Verdicts of the search before its board became packed, on fixed deals at 20,000 positions:
// ten seeds of every difficulty and level (W won, L proven lost, ? unknown), and deals each
// proven lost. A search that takes its pairs in another order may settle within those
// positions a deal that the old one left open, or leave open one that it settled; but a deal
// settled by both is settled alike, and one the old search settled is settled alike by the
// new one at ten times the positions.
TEST(Solver, KeepsItsVerdictsOnFixedDeals) {
  const char* const verdicts[] = {
      "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW??L?WW?WWWWW?WWWWWWWWWWWWW?WWWWWL",
      "WWWWWWWWWW?WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW?W????W??W???W??W????WWWWWWWWWLWW??WWW?W",
      "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
  };
  struct Deal {
    int32_t difficulty, level;
    uint32_t seed;
  };
  const Deal lost[] = {{1, 2, 287}, {1, 2, 310}, {1, 2, 346}, {1, 6, 26}, {1, 6, 65}, {1, 6, 129}, {1, 9, 26}, {1, 9, 36}, {1, 9, 61}, {2, 1, 41}, {2, 1, 45}, {2, 1, 47}, {2, 2, 45}, {2, 2, 67}, {2, 2, 76}, {2, 3, 41}, {2, 3, 45}, {2, 3, 59}, {2, 7, 21}, {2, 7, 34}, {2, 7, 67}, {2, 8, 41}, {2, 8, 45}, {2, 8, 66}, {2, 9, 41}, {2, 9, 45}, {2, 9, 52},};
  auto verdictOf = [](const Deal& deal, int64_t nodes) {
    GameState s;
    ApplyPreset(s, deal.difficulty);
    s.Level = deal.level;
    SeededRandom random(deal.seed);
    DealBoard(s, random);
    SolveLimits limits;
    limits.nodes = nodes;
    const Verdict v = SolveBoard(s, limits).verdict;
    return v == Verdict::Won ? 'W' : v == Verdict::Lost ? 'L' : '?';
  };
  int settledBefore = 0, settledNow = 0;
  auto expectKept = [&](const Deal& deal, char before) {
    char now = verdictOf(deal, 20000);
    settledBefore += before != '?';
    settledNow += now != '?';
    if (before == '?') return;
    if (now == '?') now = verdictOf(deal, 200000);
    EXPECT_EQ(now, before) << "difficulty " << deal.difficulty << ", level " << deal.level
                           << ", seed " << deal.seed;
  };
  for (int32_t d = kEasy; d <= kHard; ++d)
    for (int32_t level = 1; level <= 9; ++level)
      for (uint32_t seed = 1; seed <= 10; ++seed)
        expectKept({d, level, seed}, verdicts[d - 1][(level - 1) * 10 + seed - 1]);
  for (const Deal& deal : lost) expectKept(deal, 'L');
  // Within the same positions the search settles at least as many deals as before.
  EXPECT_GE(settledNow, settledBefore);
}

// The winnable-deal rule's bound: a board already proven is left as it is, with nothing drawn;
// a bound used up leaves the last board dealt and says so.
TEST(WinnableBound, TriesTheBoardFirstAndOwnsUpWhenUsedUp) {
  GameState s;
  ApplyPreset(s, kNormal);
  s.Level = 6;
  SeededRandom random(5);
  ASSERT_TRUE(DealWinnable(s, random));
  SolveLimits limits;
  limits.nodes = 2000000;
  EXPECT_EQ(SolveBoard(s, limits).verdict, Verdict::Won);
  const Grid proven = s.Board;
  const int deals = random.Seeds();
  EXPECT_TRUE(ShuffleWinnable(s, random));
  EXPECT_EQ(random.Seeds(), deals);
  EXPECT_EQ(s.Board, proven);

  WinnableBound tiny;
  tiny.nodes = tiny.nodesPerAttempt = 1;  // one position: no deal of a full board is proven
  EXPECT_FALSE(DealWinnable(s, random, tiny));
  EXPECT_EQ(random.Seeds(), deals + 1);
  EXPECT_NE(s.Board, proven);
}

TEST(LinkIndex, AnswersAsFindLinkOnManyBoards) {
  std::mt19937 rng(99);
  int links = 0, refusals = 0;
  for (int board = 0; board < 400; ++board) {
    GameState s;
    s.Cols = std::uniform_int_distribution<int32_t>(1, 14)(rng);
    s.Rows = std::uniform_int_distribution<int32_t>(1, 9)(rng);
    const int32_t fill = std::uniform_int_distribution<int32_t>(10, 100)(rng);
    for (int32_t x = 1; x <= s.Cols; ++x)
      for (int32_t y = 1; y <= s.Rows; ++y)
        s.Board[x][y] = std::uniform_int_distribution<int32_t>(1, 100)(rng) <= fill
                            ? std::uniform_int_distribution<int32_t>(1, 3)(rng)
                            : 0;
    LinkIndex index;
    index.Index(s);
    for (int32_t a = 1; a <= s.Cols; ++a)
      for (int32_t b = 1; b <= s.Rows; ++b)
        for (int32_t c = 1; c <= s.Cols; ++c)
          for (int32_t d = 1; d <= s.Rows; ++d) {
            if (s.Board[a][b] == 0 || s.Board[a][b] != s.Board[c][d] || (a == c && b == d)) continue;
            const bool expected = FindLink(s, a, b, c, d);
            ASSERT_EQ(index.Links(a, b, c, d), expected)
                << "(" << a << "," << b << ")-(" << c << "," << d << ") on "
                << ::testing::PrintToString(BlockText(s));
            (expected ? links : refusals)++;
          }
  }
  EXPECT_GT(links, 1000);
  EXPECT_GT(refusals, 1000);
}

}  // namespace
}  // namespace tavrel
