// Tests of the nine level shift rules, one line in and one line out per case.
#include "game/shift.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/board_text.h"

namespace tavrel {
namespace {

// A line is a column written from row 1 down, or a row from column 1 to the right; a
// letter is a tile and '.' an empty cell.
struct ShiftCase {
  // Names repeat between the two boards, so the failure trace adds the board size and the input
  // line to tell the cases apart.
  const char* name;
  // The size also sets the middle, half the line's length rounded down: row 3 of 7 or row 4 of 8,
  // but column 6 of both 12 and 13.
  bool normal;  // the normal board (13 x 8) rather than the easy one (12 x 7)
  int32_t level;
  // Both need one character per cell of the shifted line: 12 or 13 for the levels that shift rows,
  // 7 or 8 for the others. `out` is the line after a single ShiftTiles call.
  std::string in, out;
};

// Removing a pair opens at most two holes in a line, and at level 2 one call closes that many. Of
// three holes in a row one remains: in "a...efg" the a drops from row 1 to row 3 and row 4 stays
// empty. Levels 4 and 5 pull tiles away from the middle instead: in "abcd.fg", with middle row 3,
// d fills row 5, c fills row 4 and the middle is left empty.
const ShiftCase kShiftCases[] = {
    {"level 1 moves nothing", false, 1, "a.c.efg", "a.c.efg"},
    {"level 1 moves nothing", true, 1, "ab..efgh", "ab..efgh"},

    {"level 2 closes one hole from above", false, 2, "ab.defg", ".abdefg"},
    {"level 2 closes two holes", false, 2, "a.c.efg", "..acefg"},
    {"level 2 closes three holes in a row only in part", false, 2, "a...efg", "..a.efg"},
    {"level 2 closes one hole from above", true, 2, "ab.defgh", ".abdefgh"},
    {"level 2 closes a hole in the bottom row", true, 2, "a.cdefg.", "..acdefg"},

    {"level 3 closes one hole from below", false, 3, "abc.efg", "abcefg."},
    {"level 3 keeps an empty bottom row empty", false, 3, "abcdef.", "abcdef."},
    {"level 3 closes two holes", true, 3, "a.c.efgh", "acefgh.."},
    {"level 3 keeps an empty bottom row empty", true, 3, "abcdefg.", "abcdefg."},

    {"level 4 fills above the middle from below", false, 4, "a.cdefg", "ac.defg"},
    {"level 4 fills below the middle from above", false, 4, "abcd.fg", "ab.cdfg"},
    {"level 4 no jump over the middle row", false, 4, "ab..efg", "ab..efg"},
    {"level 4 fills above the middle from below", true, 4, "a.cdefgh", "acd.efgh"},
    {"level 4 fills below the middle from above", true, 4, "abcde.gh", "abc.degh"},
    {"level 4 no jump down over the middle row", true, 4, "abc..fgh", "abc..fgh"},
    {"level 4 no jump up over the middle row", true, 4, "ab..efgh", "ab..efgh"},

    {"level 5 fills left of the middle from the right", false, 5, "abc.efghijkl", "abcef.ghijkl"},
    {"level 5 fills right of the middle from the left", false, 5, "abcdefg.ijkl", "abcde.fgijkl"},
    {"level 5 no jump over the middle column", false, 5, "abcd..ghijkl", "abcd..ghijkl"},
    {"level 5 fills left of the middle from the right", true, 5, "abc.efghijklm", "abcef.ghijklm"},
    {"level 5 fills right of the middle from the left", true, 5, "abcdefgh.jklm", "abcde.fghjklm"},
    {"level 5 no jump left over the middle column", true, 5, "abcd..ghijklm", "abcd..ghijklm"},
    {"level 5 no jump right over the middle column", true, 5, "abcde..hijklm", "abcde..hijklm"},

    {"level 6 closes a hole from the right", false, 6, "ab.defghijkl", "abdefghijkl."},
    {"level 6 closes a hole from the right", true, 6, "ab.defghijklm", "abdefghijklm."},
    {"level 6 closes three holes in a row only in part", true, 6, "a...efghijklm", "a.efghijklm.."},

    {"level 7 closes a hole from the left", false, 7, "ab.defghijkl", ".abdefghijkl"},
    {"level 7 closes a hole from the left", true, 7, "ab.defghijklm", ".abdefghijklm"},
    {"level 7 fills the last column", true, 7, "abcdefghijkl.", ".abcdefghijkl"},

    {"level 8 fills below the middle from below", false, 8, "abc.efg", "abcefg."},
    {"level 8 fills the middle and above from above", false, 8, "ab.defg", ".abdefg"},
    {"level 8 fills an empty middle from below", false, 8, "...defg", "..defg."},
    {"level 8 fills the middle row from above", true, 8, "abc.efgh", ".abcefgh"},
    {"level 8 fills below the middle from below", true, 8, "abcd.fgh", "abcdfgh."},
    {"level 8 fills above the middle from above", true, 8, "ab.defgh", ".abdefgh"},
    {"level 8 fills an empty middle from below", true, 8, "....efgh", "...efgh."},

    {"level 9 fills the middle from the left first", false, 9, "abcde.ghijkl", ".abcdeghijkl"},
    {"level 9 fills right of the middle from the right", false, 9, "abcdef.hijkl", "abcdefhijkl."},
    {"level 9 fills an empty middle from the right", false, 9, "......ghijkl", ".....ghijkl."},
    {"level 9 fills right of the middle from the right", true, 9, "abcdef.hijklm", "abcdefhijklm."},
    {"level 9 fills the middle from the left first", true, 9, "abcde.ghijklm", ".abcdeghijklm"},
    {"level 9 leaves the last column empty", true, 9, "abcdefghijkl.", "abcdefghijkl."},
    {"level 9 fills the next to last column", true, 9, "abcdefghijk.m", "abcdefghijkm."},

    {"a level outside 1 to 9 moves nothing", false, 10, "ab.defg", "ab.defg"},
    {"a level outside 1 to 9 moves nothing", true, 0, "a.c.efgh", "a.c.efgh"},
};

// Decides both how BoardWithLine lays out a line and which length LineTable demands. A level
// outside 1 to 9 counts as a column level here, so its lines have 7 or 8 cells.
bool ShiftsRows(int32_t level) { return level == 5 || level == 6 || level == 7 || level == 9; }

// A full board of z tiles with the line written into the first and the last line of the
// block; the cells beyond the frame hold y tiles, which no rule may pull in.
GameState BoardWithLine(const ShiftCase& c, const std::string& line) {
  GameState s;
  s.Level = c.level;
  s.Cols = c.normal ? 13 : 12;
  s.Rows = c.normal ? 8 : 7;
  for (int32_t x = 0; x < 41; ++x)
    for (int32_t y = 0; y < 31; ++y) {
      const bool block = x >= 1 && x <= s.Cols && y >= 1 && y <= s.Rows;
      // The frame is one cell wide and stays empty. On the easy board it includes column 13 and
      // row 8, and the y tiles begin at column 14 and row 9.
      const bool beyond = x > s.Cols + 1 || y > s.Rows + 1;
      s.Board[x][y] = block ? CodeOfLetter('z') : beyond ? CodeOfLetter('y') : 0;
    }
  // Character 0 goes into cell 1, because index 0 belongs to the frame.
  for (int32_t i = 0; i < static_cast<int32_t>(line.size()); ++i) {
    const int32_t code = CodeOfLetter(line[i]);
    // Writing the line at both ends of the block shows whether a rule reaches the first and the
    // last row or column. The z lines between them are full, so they have no hole to close.
    if (ShiftsRows(c.level)) {
      s.Board[i + 1][1] = s.Board[i + 1][s.Rows] = code;
    } else {
      s.Board[1][i + 1] = s.Board[s.Cols][i + 1] = code;
    }
  }
  return s;
}

TEST(ShiftTiles, LineTable) {
  for (const auto& c : kShiftCases) {
    SCOPED_TRACE(::testing::Message() << c.name << (c.normal ? " (normal)" : " (easy)")
                                      << ": " << c.in);
    GameState s = BoardWithLine(c, c.in);
    // A line too short would leave z tiles in its last cells, and one too long would run into the
    // frame. ASSERT ends the whole table at the first such case, while the EXPECTs below let later
    // cases run.
    const size_t length = ShiftsRows(c.level) ? s.Cols : s.Rows;
    ASSERT_EQ(c.in.size(), length);
    ASSERT_EQ(c.out.size(), length);
    ShiftTiles(s);
    const GameState expected = BoardWithLine(c, c.out);
    EXPECT_EQ(BlockText(s), BlockText(expected));
    // This fails for a difference inside the block as well, so its message fits only when the text
    // comparison above has passed.
    EXPECT_TRUE(s.Board == expected.Board) << "a cell outside the block changed";
  }
}

// Only the board moves: the rest of the state is the caller's.
TEST(ShiftTiles, ChangesNothingButTheBoard) {
  GameState s = BoardFromText({"ab.c", "d.ef", "ghij"});
  s.Level = 2;
  // Ten tiles stand on this board, so a shift that recounted them would change the 9 and be
  // noticed.
  s.TilesLeft = 9;
  s.LinkKind = 3;
  s.LinkX1 = 4;
  s.FirstX = 2;
  s.ClickCount = 1;
  s.Score = 150;
  // Copied after the fields are set, so both states carry the same values and only the board is
  // then rewritten. At level 2 column 2 goes from b, hole, h to hole, b, h; the hole in column 3
  // is already at the top and stays.
  GameState expected = s;
  PutText(expected, {"a..c", "dbef", "ghij"});
  ShiftTiles(s);
  EXPECT_EQ(BlockText(s), BlockText(expected));
  EXPECT_EQ(StateFields(s), StateFields(expected));
}

}  // namespace
}  // namespace tavrel
