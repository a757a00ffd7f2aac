// The player's presses on the board: which positions count, selecting and deselecting a tile,
// refused pairs, and the hint shown over a pending selection.
#include "tests/play/play_fixture.h"

namespace tavrel {
namespace {

struct BoundsCase {
  const char* name;
  int32_t dx, dy;             // from (OriginX, OriginY)
  bool blockWide, blockHigh;  // add Cols x CellWidth to dx, Rows x CellHeight to dy
  int32_t x, y;               // the cell selected (-1: the last column or row), or 0 when ignored
};

TEST_F(PlayTest, OnlyPressesStrictlyInsideTheTileBlockCount) {
  const BoundsCase cases[] = {
      {"left edge of column 1", 0, 25, false, false, 0, 0},
      {"top edge of row 1", 20, 0, false, false, 0, 0},
      {"left of the block", -1, 25, false, false, 0, 0},
      {"first pixel inside", 1, 1, false, false, 1, 1},
      {"left edge of column 2", 40, 1, false, false, 2, 1},
      {"top edge of row 2", 1, 50, false, false, 1, 2},
      {"last pixel inside", -1, -1, true, true, -1, -1},
      {"right edge of the block", 0, 25, true, false, 0, 0},
      {"bottom edge of the block", 20, 0, false, true, 0, 0},
  };
  for (Command start : {Command::NEasy, Command::NNormal, Command::NHard}) {
    play.Choose(start);
    const GameState& s = S();
    for (const BoundsCase& c : cases) {
      SCOPED_TRACE(testing::Message() << "difficulty " << s.Difficulty << ", " << c.name);
      const Point p{s.OriginX + c.dx + (c.blockWide ? s.Cols * s.CellWidth : 0),
                    s.OriginY + c.dy + (c.blockHigh ? s.Rows * s.CellHeight : 0)};
      const int32_t x = c.x < 0 ? s.Cols : c.x, y = c.y < 0 ? s.Rows : c.y;
      S().ClickCount = 0;
      const Pixels before = Snapshot(Picture());

      PressAt(p);

      if (x == 0) {
        EXPECT_EQ(s.ClickCount, 0);
        EXPECT_TRUE(SamePixels(Picture(), before));
      } else {
        EXPECT_EQ(s.ClickCount, 1);
        EXPECT_EQ(s.FirstX, x);
        EXPECT_EQ(s.FirstY, y);
        EXPECT_TRUE(CellInverted(Picture(), before, Cell(x, y)));
        EXPECT_TRUE(UnchangedOutside(Picture(), before, {Cell(x, y)}));
      }
    }
  }
  EXPECT_TRUE(fe.boxes.empty());
}

// The second press of a double click is one more press, so it takes the selection off too.
TEST_F(PlayTest, PressingTheSelectedTileAgainDeselectsIt) {
  StartWith({"ab", "c."});
  const Pixels start = Snapshot(Picture());

  Press(1, 1);
  EXPECT_EQ(S().ClickCount, 1);
  EXPECT_EQ(S().FirstX, 1);
  EXPECT_EQ(S().FirstY, 1);
  EXPECT_TRUE(CellInverted(Picture(), start, Cell(1, 1)));
  EXPECT_TRUE(UnchangedOutside(Picture(), start, {Cell(1, 1)}));

  // The margin and an empty cell leave the selection as it is.
  const Pixels selected = Snapshot(Picture());
  PressAt({S().OriginX - 10, S().OriginY + 10});
  Press(2, 2);
  EXPECT_EQ(S().ClickCount, 1);
  EXPECT_EQ(S().FirstX, 1);
  EXPECT_EQ(S().FirstY, 1);
  EXPECT_TRUE(SamePixels(Picture(), selected));

  Press(1, 1);
  EXPECT_EQ(S().ClickCount, 0);
  EXPECT_TRUE(SamePixels(Picture(), start));
  EXPECT_EQ(BoardText(S(), 2, 2), (Rows{"ab", "c."}));
  EXPECT_TRUE(fe.pauses.empty());
}

struct RefusedCase {
  const char* name;
  int32_t x1, y1, x2, y2;
};

// On the board "ab" over "ba" the two a's and the two b's block each other's every path.
TEST_F(PlayTest, ARefusedPairTakesTheFirstMarkOffAndSelectsNothing) {
  const RefusedCase cases[] = {{"different letters", 1, 1, 2, 1}, {"same letters, no path", 1, 1, 2, 2}};
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartWith({"ab", "ba"});
    const Pixels start = Snapshot(Picture());

    Press(c.x1, c.y1);
    Press(c.x2, c.y2);
    EXPECT_EQ(S().ClickCount, 0);
    EXPECT_TRUE(SamePixels(Picture(), start));
    EXPECT_EQ(BoardText(S(), 2, 2), (Rows{"ab", "ba"}));
    EXPECT_EQ(S().TilesLeft, 4);
    EXPECT_EQ(S().Score, 0);
    EXPECT_EQ(fe.scoreText, "0");
    EXPECT_TRUE(fe.pauses.empty());

    // The next press starts a new selection.
    Press(c.x2, c.y2);
    EXPECT_EQ(S().ClickCount, 1);
    EXPECT_EQ(S().FirstX, c.x2);
    EXPECT_EQ(S().FirstY, c.y2);
    EXPECT_TRUE(CellInverted(Picture(), start, Cell(c.x2, c.y2)));
    EXPECT_TRUE(UnchangedOutside(Picture(), start, {Cell(c.x2, c.y2)}));
  }
  EXPECT_TRUE(fe.boxes.empty());
}

// The b's in column 1 come before the a's of row 1 in the scan, columns first.
TEST_F(PlayTest, TheHintMarksTheFirstPairAndKeepsThePendingSelection) {
  StartWith({".a.a", "b...", "b..."});
  play.SetGaugeValue(70);
  Press(2, 1);
  const Pixels selected = Snapshot(Picture());

  play.Choose(Command::NHint);
  EXPECT_TRUE(CellHatched(Picture(), selected, Cell(1, 2)));
  EXPECT_TRUE(CellHatched(Picture(), selected, Cell(1, 3)));
  EXPECT_TRUE(UnchangedOutside(Picture(), selected, {Cell(1, 2), Cell(1, 3)}));
  EXPECT_EQ(S().ClickCount, 1);
  EXPECT_EQ(S().FirstX, 2);
  EXPECT_EQ(S().FirstY, 1);
  EXPECT_EQ(BoardText(S(), 3, 4), (Rows{".a.a", "b...", "b..."}));
  EXPECT_EQ(S().TilesLeft, 4);
  EXPECT_EQ(S().Score, 0);
  EXPECT_EQ(play.GaugeValue(), 70);
  EXPECT_EQ(fe.gauge, 70);
  EXPECT_TRUE(fe.pauses.empty());

  // The same hint again takes its marks off.
  play.Choose(Command::NHint);
  EXPECT_TRUE(SamePixels(Picture(), selected));
  EXPECT_TRUE(fe.boxes.empty());

  // The selection is still in force: the other a completes the pair.
  Press(4, 1);
  EXPECT_EQ(S().Score, 50);
  EXPECT_EQ(S().TilesLeft, 2);
}

TEST_F(PlayTest, AHintWithoutAPairOnlySaysSo) {
  StartWith({"ab", "ba"});
  play.SetGaugeValue(70);
  Press(1, 1);
  const Pixels selected = Snapshot(Picture());
  const int seeds = random.Seeds();

  play.Choose(Command::NHint);
  EXPECT_EQ(fe.Texts(), std::vector<std::string>{"没有可提示的方块"});
  EXPECT_EQ(fe.boxes[0].kind, "message");
  EXPECT_TRUE(SamePixels(Picture(), selected));
  EXPECT_EQ(BoardText(S(), 2, 2), (Rows{"ab", "ba"}));
  EXPECT_EQ(random.Seeds(), seeds);
  EXPECT_EQ(S().ClickCount, 1);
  EXPECT_EQ(S().TilesLeft, 4);
  EXPECT_EQ(S().Score, 0);
  EXPECT_EQ(play.GaugeValue(), 70);
}

// Paused or over, the hint still marks a pair on the board picture.
TEST_F(PlayTest, TheHintWorksWhilePausedAndAfterTheEndOfTheTime) {
  for (const char* when : {"paused", "time up"}) {
    SCOPED_TRACE(when);
    StartWith({"a.a"});
    if (std::string(when) == "paused") {
      if (!play.Paused()) play.Choose(Command::NPause);
    } else {
      if (play.Paused()) play.Choose(Command::NPause);
      RunOut();
    }
    const Pixels before = Snapshot(Picture());
    fe.boxes.clear();

    play.Choose(Command::NHint);
    EXPECT_TRUE(CellHatched(Picture(), before, Cell(1, 1)));
    EXPECT_TRUE(CellHatched(Picture(), before, Cell(3, 1)));
    EXPECT_TRUE(fe.boxes.empty());
  }
}

}  // namespace
}  // namespace tavrel
