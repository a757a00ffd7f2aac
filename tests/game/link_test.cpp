// Tests of the link finder: the segment tests, the order of preference and the link record.
#include "game/link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "tests/game/board_text.h"

namespace tavrel {
namespace {

// Row 1 of a one-row board and column 1 of its upright copy hold the same cells, so one
// table serves both segment tests.
const std::vector<std::string> kSegmentRow = {"a..b.."};
// On both lines tiles stand at cells 1 and 4, cells 2, 3, 5 and 6 are empty, and 0 and 7 are the
// frame on either side.
const std::vector<std::string> kSegmentColumn = {"a", ".", ".", "b", ".", "."};

// The cells a and b are the ends of the segment, both included, in either order. As the table has
// it, mode 1 lets one end be a tile, while mode 2 wants every cell empty. A single occupied cell
// counts as two occupied ends, so 4 to 4 fails even in mode 1.
struct SegmentCase {
  const char* name;
  int32_t a, b, mode;
  bool clear;
};

const SegmentCase kSegmentCases[] = {
    {"one end a tile, mode 1", 1, 3, 1, true},
    {"one end a tile, mode 2", 1, 3, 2, false},
    {"ends given larger first, mode 1", 3, 1, 1, true},
    {"ends given larger first, mode 2", 3, 1, 2, false},
    {"both ends empty, mode 2", 2, 3, 2, true},
    {"both ends tiles, mode 1", 1, 4, 1, false},
    {"a tile strictly between", 2, 6, 1, false},
    {"a tile strictly between, mode 2", 6, 3, 2, false},
    {"from the frame over a tile", 0, 2, 2, false},
    {"from the frame to a tile, mode 1", 0, 1, 1, true},
    {"from the frame to a tile, mode 2", 0, 1, 2, false},
    {"into the far frame, mode 2", 6, 7, 2, true},
    {"single occupied cell, mode 1", 4, 4, 1, false},
    {"single occupied cell, mode 2", 4, 4, 2, false},
    {"single empty cell, mode 1", 5, 5, 1, true},
    {"single empty cell, mode 2", 5, 5, 2, true},
    {"single frame cell", 0, 0, 2, true},
};

TEST(RowClear, SegmentTable) {
  GameState s = BoardFromText(kSegmentRow);
  for (const auto& c : kSegmentCases)
    EXPECT_EQ(RowClear(s, c.a, c.b, 1, c.mode), c.clear) << c.name;
}

TEST(ColumnClear, SegmentTable) {
  GameState s = BoardFromText(kSegmentColumn);
  for (const auto& c : kSegmentCases)
    EXPECT_EQ(ColumnClear(s, c.a, c.b, 1, c.mode), c.clear) << c.name;
}

// The corners depend on the kind: 1 records the two tiles in call order, 2 the single bend
// followed by zeros, 3 both bends with the first tile's bend first. A failed call expects four
// zeros.
struct LinkCase {
  const char* name;
  std::vector<std::string> rows;
  int32_t x1, y1, x2, y2;
  bool linked;
  int32_t kind, lx1, ly1, lx2, ly2;  // kind is ignored when nothing links
};

// Many rows leave more than one path free, so that only the right scan order gives the expected
// corners. From (4, 1) to (2, 3) in "...a", ".b..", ".a.c", columns 1 and 3 could both carry the
// middle segment; starting beside x2 = 2 finds column 1 first, whereas starting beside x1 = 4
// would find column 3.
const LinkCase kLinkCases[] = {
    {"horizontal neighbours walled in", {"bbbb", "baab", "bbbb"}, 2, 2, 3, 2, true, 1, 2, 2, 3, 2},
    {"horizontal neighbours, right one first", {"bbbb", "baab", "bbbb"}, 3, 2, 2, 2, true, 1, 3, 2, 2, 2},
    {"vertical neighbours walled in", {"bbb", "bab", "bab", "bbb"}, 2, 2, 2, 3, true, 1, 2, 2, 2, 3},
    {"open column", {"a", ".", "a"}, 1, 1, 1, 3, true, 1, 1, 1, 1, 3},
    {"open row, right tile first", {"a..a"}, 4, 1, 1, 1, true, 1, 4, 1, 1, 1},
    {"both bends free: the one at (x2, y1)", {"a.", ".a"}, 1, 1, 2, 2, true, 2, 2, 1, 0, 0},
    {"same tiles swapped: the old (x1, y2)", {"a.", ".a"}, 2, 2, 1, 1, true, 2, 1, 2, 0, 0},
    {"(x2, y1) occupied: bend at (x1, y2)", {"ab", ".a"}, 1, 1, 2, 2, true, 2, 1, 2, 0, 0},
    {"(x2, y1) leg blocked: bend at (x1, y2)", {"a..", "..b", "..a"}, 1, 1, 3, 3, true, 2, 1, 3, 0, 0},
    {"row 1 with a tile between: frame row above", {"aba", "..."}, 1, 1, 3, 1, true, 3, 1, 0, 3, 0},
    {"column 1 with a tile between: frame column left", {"a.", "b.", "a."}, 1, 1, 1, 3, true, 3, 0, 1, 0, 3},
    {"column x - 1 before column x + 1", {".a..", ".b..", ".a.."}, 2, 1, 2, 3, true, 3, 1, 1, 1, 3},
    {"column scan starts at the second tile's column", {"...a", ".b..", ".a.c"}, 4, 1, 2, 3, true, 3, 1, 1, 1, 3},
    {"row scan starts at the first tile's row", {"...", ".ba", "...", "a.c"}, 1, 4, 3, 2, true, 3, 1, 3, 3, 3},
    {"frame column 0 before column x2 + 1", {"...", ".a.", "bb.", ".a."}, 2, 2, 2, 4, true, 3, 0, 2, 0, 4},
    {"column x2 + 1 when the left is walled off", {"...", "ca.", "bb.", ".a."}, 2, 2, 2, 4, true, 3, 3, 2, 3, 4},
    {"vertical middle segment before horizontal", {"a.b", "...", "b.a"}, 1, 1, 3, 3, true, 3, 2, 1, 2, 3},
    {"same cell twice", {"a."}, 1, 1, 1, 1, false, 0, 0, 0, 0, 0},
    {"different codes on a free path", {"ab"}, 1, 1, 2, 1, false, 0, 0, 0, 0, 0},
    {"different codes far apart", {"a..", "...", "..b"}, 1, 1, 3, 3, false, 0, 0, 0, 0, 0},
    {"diagonal neighbours boxed in", {"ab", "ba"}, 1, 1, 2, 2, false, 0, 0, 0, 0, 0},
    {"would need three bends", {"bab", "bbb", "bab"}, 2, 1, 2, 3, false, 0, 0, 0, 0, 0},
};

TEST(FindLink, OrderOfPreferenceAndRecord) {
  // Neither value occurs among the expected results, whose kinds stop at 3 and corners at 4, so a
  // field that was not written, or a kind that was wrongly changed, shows up.
  constexpr int32_t kEarlierKind = 7, kJunk = 9;
  for (const auto& c : kLinkCases) {
    GameState s = BoardFromText(c.rows);
    s.LinkKind = kEarlierKind;
    s.LinkX1 = s.LinkY1 = s.LinkX2 = s.LinkY2 = kJunk;
    const GameState before = s;
    EXPECT_EQ(FindLink(s, c.x1, c.y1, c.x2, c.y2), c.linked) << c.name;
    // A failed call clears the corners and keeps the kind of the last successful one.
    EXPECT_EQ(s.LinkKind, c.linked ? c.kind : kEarlierKind) << c.name;
    EXPECT_EQ(s.LinkX1, c.lx1) << c.name;
    EXPECT_EQ(s.LinkY1, c.ly1) << c.name;
    EXPECT_EQ(s.LinkX2, c.lx2) << c.name;
    EXPECT_EQ(s.LinkY2, c.ly2) << c.name;
    EXPECT_EQ(s.Board, before.Board) << c.name;
  }
}

// An independent answer for random boards: the fewest straight segments (at most three)
// joining the two tiles through empty cells of the tile block and its frame, 0 for none.
// A 0-1 breadth-first search over (cell, heading), one search per first tile.
class Segments {
 public:
  // Costs count the segments used so far, including the current one. The first step in each
  // direction opens segment 1. The starting tile is itself occupied, so Enter refuses it and no
  // path runs back through it.
  Segments(const GameState& s, int32_t x1, int32_t y1) : s_(s), x1_(x1), y1_(y1) {
    for (auto& column : cost_)
      for (auto& cell : column) cell.fill(kFar);
    std::deque<std::array<int32_t, 4>> queue;  // x, y, heading, cost
    for (int32_t d = 0; d < 4; ++d) Enter(queue, x1 + kDx[d], y1 + kDy[d], d, 1, false);
    while (!queue.empty()) {
      auto [x, y, d, c] = queue.front();
      queue.pop_front();
      // A cell may be queued again with the same heading at a lower cost; the older entry no
      // longer matches the table and is dropped.
      if (c != cost_[x][y][d]) continue;
      // Going straight on costs nothing and joins the front of the queue, a turn costs one and
      // joins the back. This keeps the queue ordered by cost.
      for (int32_t d2 = 0; d2 < 4; ++d2)
        Enter(queue, x + kDx[d2], y + kDy[d2], d2, c + (d2 != d), d2 == d);
    }
  }

  // The target is a tile, so the search never enters it; the answer comes from its four
  // neighbours. For "a.", ".a" the cell (2, 1) is reached heading right at cost 1, and turning
  // down into (2, 2) makes 2.
  int32_t To(int32_t x2, int32_t y2) const {
    int32_t best = kFar;
    for (int32_t d = 0; d < 4; ++d) {
      int32_t px = x2 - kDx[d], py = y2 - kDy[d];
      // Adjacent tiles need their own case, because the starting cell has no cost in the table.
      if (px == x1_ && py == y1_) best = 1;
      else if (Inside(px, py))
        // The last step into the tile may itself turn.
        for (int32_t d2 = 0; d2 < 4; ++d2) best = std::min(best, cost_[px][py][d2] + (d2 != d));
    }
    // A neighbour reached at cost 3 that still needs a turn gives 4, which counts as no link.
    return best <= 3 ? best : 0;
  }

 private:
  static constexpr int32_t kFar = 1000;
  // Headings 0 to 3 are right, left, down and up, with y growing downwards as in the text rows.
  static constexpr int32_t kDx[4] = {1, -1, 0, 0}, kDy[4] = {0, 0, 1, -1};

  bool Inside(int32_t x, int32_t y) const {
    return x >= 0 && x <= s_.Cols + 1 && y >= 0 && y <= s_.Rows + 1;
  }
  void Enter(std::deque<std::array<int32_t, 4>>& queue, int32_t x, int32_t y, int32_t d,
             int32_t c, bool front) {
    // The bounds test must come first, since it guards the indexing of both tables. Requiring a
    // strictly lower cost is what makes the search end.
    if (!Inside(x, y) || s_.Board[x][y] != 0 || c > 3 || c >= cost_[x][y][d]) return;
    cost_[x][y][d] = c;
    if (front) queue.push_front({x, y, d, c});
    else queue.push_back({x, y, d, c});
  }

  // Held by reference, so the state must outlive this object. To reads only its size, not its
  // cells.
  const GameState& s_;
  int32_t x1_, y1_;
  // Indexed by x, y and heading, frame included; the largest board here, 14 by 9, needs 16 by 11
  // cells.
  std::array<std::array<std::array<int32_t, 4>, 32>, 42> cost_;
};

// Whether the recorded path is drawable: each leg straight, every corner and every cell
// inside a leg empty and within the frame.
::testing::AssertionResult RecordIsPath(const GameState& s, int32_t x1, int32_t y1,
                                        int32_t x2, int32_t y2) {
  // The points run from the first tile over the corners to the second, so kind k yields k legs. A
  // straight record adds none, as its corners are the tiles themselves.
  std::vector<std::array<int32_t, 2>> points = {{x1, y1}};
  if (s.LinkKind == 1) {
    if (s.LinkX1 != x1 || s.LinkY1 != y1 || s.LinkX2 != x2 || s.LinkY2 != y2)
      return ::testing::AssertionFailure() << "straight record is not the two tiles";
  } else if (s.LinkKind == 2) {
    if (s.LinkX2 != 0 || s.LinkY2 != 0)
      return ::testing::AssertionFailure() << "one-corner record with a second corner";
    points.push_back({s.LinkX1, s.LinkY1});
  } else if (s.LinkKind == 3) {
    points.push_back({s.LinkX1, s.LinkY1});
    points.push_back({s.LinkX2, s.LinkY2});
  } else {
    return ::testing::AssertionFailure() << "kind " << s.LinkKind;
  }
  points.push_back({x2, y2});
  // Only the corners are tested here; the first and last points are tiles and would fail as
  // occupied.
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    auto [x, y] = points[i];
    if (x < 0 || x > s.Cols + 1 || y < 0 || y > s.Rows + 1 || s.Board[x][y] != 0)
      return ::testing::AssertionFailure() << "corner (" << x << ", " << y << ") not free";
  }
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    auto [ax, ay] = points[i];
    auto [bx, by] = points[i + 1];
    // Exactly one coordinate may change. Rejecting a leg of no length also keeps a corner from
    // coinciding with its neighbour, and a straight leg guarantees that the walk below reaches its
    // end.
    if ((ax != bx && ay != by) || (ax == bx && ay == by))
      return ::testing::AssertionFailure() << "leg " << i << " is not a straight segment";
    // The signs give a unit step: from (4, 1) to (1, 1) dx is -1 and the walk checks x = 3 and 2,
    // leaving out both ends.
    int32_t dx = (bx > ax) - (bx < ax), dy = (by > ay) - (by < ay);
    for (int32_t x = ax + dx, y = ay + dy; x != bx || y != by; x += dx, y += dy)
      if (s.Board[x][y] != 0)
        return ::testing::AssertionFailure() << "leg " << i << " crosses (" << x << ", " << y << ")";
  }
  return ::testing::AssertionSuccess();
}

// On random boards every same-code pair, in both orders, links exactly when a path of at
// most three segments exists; the kind is the fewest segments and the record a real path.
TEST(FindLink, AgreesWithPathSearchOnRandomBoards) {
  // The fixed seed makes a failure repeatable with the same standard library; the distributions
  // may give other boards under another one.
  std::mt19937 rng(20261215);
  int32_t linked = 0, unlinked = 0;
  for (int32_t board = 0; board < 120; ++board) {
    GameState s;
    s.Cols = std::uniform_int_distribution<int32_t>(1, 14)(rng);
    s.Rows = std::uniform_int_distribution<int32_t>(1, 9)(rng);
    std::bernoulli_distribution occupied(std::uniform_real_distribution<double>(0.3, 0.95)(rng));
    // Three codes keep equal pairs plentiful even on small boards.
    std::uniform_int_distribution<int32_t> code(1, 3);
    for (int32_t x = 1; x <= s.Cols; ++x)
      for (int32_t y = 1; y <= s.Rows; ++y) s.Board[x][y] = occupied(rng) ? code(rng) : 0;
    for (int32_t x1 = 1; x1 <= s.Cols; ++x1)
      for (int32_t y1 = 1; y1 <= s.Rows; ++y1) {
        if (s.Board[x1][y1] == 0) continue;
        // One search serves every partner of this tile. FindLink may rewrite the link record of s
        // meanwhile, as To does not look at it.
        const Segments paths(s, x1, y1);
        for (int32_t x2 = 1; x2 <= s.Cols; ++x2)
          for (int32_t y2 = 1; y2 <= s.Rows; ++y2) {
            // A cell paired with itself is left out because the two sides differ there: FindLink
            // refuses it, while the search would step to an empty neighbour and back and answer 2.
            if ((x1 == x2 && y1 == y2) || s.Board[x2][y2] != s.Board[x1][y1]) continue;
            const int32_t fewest = paths.To(x2, y2);
            // Cleared so that a kind left by the previous pair cannot pass for this one's;
            // RecordIsPath rejects 0.
            s.LinkKind = 0;
            const bool found = FindLink(s, x1, y1, x2, y2);
            ASSERT_EQ(found, fewest != 0) << "board " << board << " (" << x1 << ", " << y1
                                          << ") to (" << x2 << ", " << y2 << ")\n"
                                          << ::testing::PrintToString(BlockText(s));
            if (!found) {
              ++unlinked;
              continue;
            }
            ++linked;
            // The comparison works because the kinds are numbered by segments: 1 straight, 2 with
            // one corner, 3 with two.
            ASSERT_EQ(s.LinkKind, fewest) << "board " << board;
            ASSERT_TRUE(RecordIsPath(s, x1, y1, x2, y2)) << "board " << board;
          }
      }
  }
  // The boards must exercise both answers for the comparison to mean anything.
  EXPECT_GT(linked, 1000);
  // Both totals count ordered pairs, so two tiles add to them twice, once from each end.
  EXPECT_GT(unlinked, 1000);
}

}  // namespace
}  // namespace tavrel
