// Tests of the pair scan: its order, its record, and the fast scan against the literal one.
#include "game/pair.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/board.h"
#include "tests/game/board_text.h"
#include "tests/game/test_random.h"

namespace tavrel {
namespace {

struct PairCase {
  const char* name;
  std::vector<std::string> rows;
  bool found;
  int32_t x1, y1, x2, y2;            // the pair, when found
  int32_t kind, lx1, ly1, lx2, ly2;  // the link record; kind only when found
};

const PairCase kPairCases[] = {
    {"a first tile in column 1 before one in column 2", {".bb.", "....", "a..a"},
     true, 1, 3, 4, 3, 1, 1, 3, 4, 3},
    {"within a column the top row first", {"a.a", "bb."}, true, 1, 1, 3, 1, 1, 1, 1, 3, 1},
    {"partners in column order, not row order", {"a.a", "...", ".a."},
     true, 1, 1, 2, 3, 2, 2, 1, 0, 0},
    {"tiles whose partners cannot be reached are passed over", {"abc", "ba.", "..c"},
     true, 3, 1, 3, 3, 1, 3, 1, 3, 3},
    {"no pair on a boxed-in board", {"ab", "ba"}, false, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"no pair for a lone tile", {".a."}, false, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    // Full, no equal neighbours, no code twice along an edge: the dead-end check's worst case.
    {"no pair on a full hard board",
     {"uceibdhqpmgsjk", "tjrecpkasqhcgn", "rfhraldjusnbtf", "aocirmpgiojndm", "khlgftotclqpid",
      "fbeujqkimuekhg", "hmbslatebljsdu", "baqontpfnfoirq", "scglpkrdmneauo"},
     false, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// The fast scan and the literal one are held to the same table.
using Scan = bool (*)(GameState&, int32_t&, int32_t&, int32_t&, int32_t&);
const std::pair<const char*, Scan> kScans[] = {{"FindPair", FindPair},
                                               {"FindPairLiteral", FindPairLiteral}};

TEST(FindPair, ScanOrderAndRecord) {
  for (const auto& [scan_name, scan] : kScans)
    for (const auto& c : kPairCases) {
      SCOPED_TRACE(::testing::Message() << scan_name << ": " << c.name);
      GameState s = BoardFromText(c.rows);
      s.LinkKind = 2;
      s.LinkX1 = s.LinkY1 = s.LinkX2 = s.LinkY2 = 9;
      // The dead-end flag, the selection and the score belong to the callers.
      s.HasMove = !c.found;
      s.FirstX = 1, s.FirstY = 2, s.ClickCount = 1, s.Score = 100, s.TilesLeft = 4;
      GameState expected = s;
      expected.LinkKind = c.found ? c.kind : s.LinkKind;
      expected.LinkX1 = c.lx1, expected.LinkY1 = c.ly1;
      expected.LinkX2 = c.lx2, expected.LinkY2 = c.ly2;

      int32_t x1 = -1, y1 = -1, x2 = -1, y2 = -1;
      EXPECT_EQ(scan(s, x1, y1, x2, y2), c.found);
      if (c.found) {
        EXPECT_EQ(x1, c.x1);
        EXPECT_EQ(y1, c.y1);
        EXPECT_EQ(x2, c.x2);
        EXPECT_EQ(y2, c.y2);
      }
      EXPECT_EQ(StateFields(s), StateFields(expected));
      EXPECT_TRUE(s.Board == expected.Board);
    }
}

// Runs both scans on copies of one state and expects the same answer, the same pair and
// the same state afterwards (the link record with its kind, the dead-end flag).
void ExpectSameScan(const GameState& board, int32_t& found, int32_t& missed) {
  GameState fast = board, literal = board;
  int32_t f[4] = {-1, -1, -1, -1}, l[4] = {-1, -1, -1, -1};
  const bool fast_found = FindPair(fast, f[0], f[1], f[2], f[3]);
  const bool literal_found = FindPairLiteral(literal, l[0], l[1], l[2], l[3]);
  ASSERT_EQ(fast_found, literal_found) << ::testing::PrintToString(BlockText(board));
  if (literal_found) {
    ++found;
    for (int32_t i = 0; i < 4; ++i)
      ASSERT_EQ(f[i], l[i]) << ::testing::PrintToString(BlockText(board));
  } else {
    ++missed;
  }
  ASSERT_EQ(StateFields(fast), StateFields(literal))
      << ::testing::PrintToString(BlockText(board));
  ASSERT_TRUE(fast.Board == literal.Board);
}

// Before the first game and on an emptied block both scans find nothing and agree.
TEST(FindPair, BoardsWithoutTiles) {
  int32_t found = 0, missed = 0;
  GameState before_any_game;
  before_any_game.LinkKind = 3, before_any_game.LinkX1 = 5;
  ExpectSameScan(before_any_game, found, missed);
  GameState empty_block;
  ApplyPreset(empty_block, kHard);
  empty_block.LinkKind = 2, empty_block.LinkY2 = 4;
  ExpectSameScan(empty_block, found, missed);
  EXPECT_EQ(missed, 2);
}

TEST(FindPair, SameAsTheLiteralScanOnManyBoards) {
  std::mt19937 rng(7);
  int32_t found = 0, missed = 0;
  auto junk_record = [&](GameState& s) {
    std::uniform_int_distribution<int32_t> any(0, 15);
    s.LinkKind = any(rng), s.LinkX1 = any(rng), s.LinkY1 = any(rng);
    s.LinkX2 = any(rng), s.LinkY2 = any(rng), s.HasMove = any(rng) % 2;
  };
  // Dealt boards of every preset with a random number of tiles taken away.
  for (int32_t d : {kEasy, kNormal, kHard})
    for (int32_t board = 0; board < 300; ++board) {
      GameState s;
      ApplyPreset(s, d);
      SeededRandom deal(static_cast<uint32_t>(board * 3 + d));
      DealBoard(s, deal);
      const int32_t removals = std::uniform_int_distribution<int32_t>(0, s.Cols * s.Rows)(rng);
      for (int32_t i = 0; i < removals; ++i)
        s.Board[std::uniform_int_distribution<int32_t>(1, s.Cols)(rng)]
               [std::uniform_int_distribution<int32_t>(1, s.Rows)(rng)] = 0;
      junk_record(s);
      ASSERT_NO_FATAL_FAILURE(ExpectSameScan(s, found, missed));
    }
  // Boards of any size and density over few or many codes, the empty block included.
  for (int32_t board = 0; board < 1000; ++board) {
    GameState s;
    s.Cols = std::uniform_int_distribution<int32_t>(1, 14)(rng);
    s.Rows = std::uniform_int_distribution<int32_t>(1, 9)(rng);
    std::bernoulli_distribution occupied(std::uniform_real_distribution<double>(0, 1)(rng));
    std::uniform_int_distribution<int32_t> code(1, std::uniform_int_distribution<int32_t>(1, 26)(rng));
    for (int32_t x = 1; x <= s.Cols; ++x)
      for (int32_t y = 1; y <= s.Rows; ++y) s.Board[x][y] = occupied(rng) ? code(rng) : 0;
    junk_record(s);
    ASSERT_NO_FATAL_FAILURE(ExpectSameScan(s, found, missed));
  }
  // Both answers must be common for the comparison to mean anything.
  EXPECT_GT(found, 500);
  EXPECT_GT(missed, 200);
}

}  // namespace
}  // namespace tavrel
