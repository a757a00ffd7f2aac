// The automatic removal of one pair: its marks, line and fixed pause, its gauge point and no
// score, no dead-end question, and the three shuffles when there is no pair.
#include "tests/play/play_fixture.h"

namespace tavrel {
namespace {

using AutomaticRemovalTest = PlayTest;

// Level 3 moves tiles up: after the a's of column 1 go, the b below them rises to row 1.
TEST_F(AutomaticRemovalTest, ShowsHintMarksAndALineThenShifts) {
  StartWith({"a.b", "a..", "b.."}, 3);
  S().Score = 150;
  S().LinkDelay = 900;  // the automatic removal keeps its own pause
  play.SetGaugeValue(60);
  Press(3, 1);  // a selection in progress
  const Pixels selected = Snapshot(Picture());
  const Point a1 = CellCentre(S(), 1, 1), a2 = CellCentre(S(), 1, 2);

  bool processed = false;
  fe.onLetEventsIn = [&] {
    processed = true;
    EXPECT_TRUE(fe.pauses.empty());
    EXPECT_EQ(Picture().Pixel(a1.x, (a1.y + a2.y) / 2), kYellow);
  };
  bool paused = false;
  fe.onPause = [&] {
    paused = true;
    EXPECT_EQ(S().Board[1][1], 0);
    EXPECT_EQ(S().Board[1][2], 0);
    EXPECT_EQ(Picture().Pixel(a1.x, (a1.y + a2.y) / 2), kYellow);
    EXPECT_TRUE(CellHatched(Picture(), selected, Cell(1, 1), ColumnBand(a1.x)));
    EXPECT_TRUE(CellHatched(Picture(), selected, Cell(1, 2), ColumnBand(a1.x)));
    EXPECT_TRUE(UnchangedOutside(Picture(), selected, {Cell(1, 1), Cell(1, 2)}));
    EXPECT_EQ(S().TilesLeft, 4);
    EXPECT_EQ(fe.gauge, 60);
  };

  play.Choose(Command::NEliminate);

  EXPECT_TRUE(processed);
  EXPECT_TRUE(paused);
  EXPECT_EQ(fe.pauses, std::vector<int32_t>{200});
  EXPECT_EQ(BoardText(S(), 3, 3), (Rows{"b.b", "...", "..."}));
  EXPECT_EQ(S().TilesLeft, 2);
  EXPECT_EQ(play.GaugeValue(), 61);
  EXPECT_EQ(fe.gauge, 61);
  EXPECT_EQ(S().Score, 150);
  EXPECT_EQ(S().ClickCount, 1);
  EXPECT_EQ(S().FirstX, 3);
  EXPECT_EQ(S().FirstY, 1);
  EXPECT_TRUE(SamePixels(Picture(), Painted()));
  EXPECT_TRUE(fe.boxes.empty());
}

// The c's are the only pair; without them "ba" over "ab" is dead, and nothing is said.
TEST_F(AutomaticRemovalTest, AsksNothingWhenItLeavesADeadEndAndAFullGaugeStaysFull) {
  StartWith({"bacc", "ab.."});
  const int seeds = random.Seeds();

  play.Choose(Command::NEliminate);

  EXPECT_EQ(BoardText(S(), 2, 4), (Rows{"ba..", "ab.."}));
  EXPECT_EQ(S().TilesLeft, 4);
  EXPECT_EQ(play.GaugeValue(), 100);
  EXPECT_EQ(fe.gauge, 100);
  EXPECT_TRUE(fe.boxes.empty());
  EXPECT_EQ(random.Seeds(), seeds);
}

TEST_F(AutomaticRemovalTest, WithoutAPairSaysSoAndShufflesThreeTimes) {
  StartWith({"ba", "ab"});
  play.SetGaugeValue(70);
  const GameState dead = S();
  const int seeds = random.Seeds();

  play.Choose(Command::NEliminate);

  EXPECT_EQ(fe.Texts(), std::vector<std::string>{"没有可提示的方块"});
  EXPECT_EQ(fe.boxes[0].kind, "message");
  EXPECT_EQ(random.Seeds(), seeds + 3);
  EXPECT_EQ(Occupied(S()), Occupied(dead));
  EXPECT_EQ(CodeCounts(S()), CodeCounts(dead));
  EXPECT_EQ(S().TilesLeft, 4);
  EXPECT_EQ(play.GaugeValue(), 70);
  EXPECT_TRUE(fe.pauses.empty());
  EXPECT_TRUE(SamePixels(Picture(), Painted()));
}

TEST_F(AutomaticRemovalTest, BeforeTheFirstGameShufflesNothing) {
  play.Choose(Command::NEliminate);

  EXPECT_EQ(fe.Texts(), std::vector<std::string>{"没有可提示的方块"});
  EXPECT_EQ(random.Seeds(), 3);
  EXPECT_EQ(S().Board, Grid{});
  EXPECT_EQ(StateFields(S()), StateFields(GameState{}));
  EXPECT_TRUE(SamePixels(Picture(), Pixels(640 * 550, kBlack)));
  EXPECT_TRUE(fe.pauses.empty());
}

// Paused or over, the command still removes pairs, and the last one completes the level;
// the pause, the stopped countdown and the board that takes no presses stay as they were.
TEST_F(AutomaticRemovalTest, WorksWhilePausedOrOverAndCanCompleteTheLevel) {
  for (bool paused : {true, false}) {
    SCOPED_TRACE(paused ? "paused" : "time up");
    StartWith({"aa", "bb"});
    if (paused)
      play.Choose(Command::NPause);
    else
      RunOut();
    fe.boxes.clear();
    fe.pauses.clear();
    play.SetGaugeValue(50);

    play.Choose(Command::NEliminate);
    EXPECT_EQ(BoardText(S(), 2, 2), (Rows{"..", "bb"}));
    EXPECT_EQ(S().TilesLeft, 2);
    EXPECT_EQ(play.GaugeValue(), 51);
    EXPECT_TRUE(fe.boxes.empty());

    play.Choose(Command::NEliminate);
    EXPECT_EQ(fe.Texts(), std::vector<std::string>{"恭喜你，过关了！"});
    EXPECT_EQ(S().Level, 2);
    EXPECT_EQ(fe.levelCaption, "第2关：从上到下");
    EXPECT_EQ(S().TilesLeft, 84);
    EXPECT_EQ(TilesOnBoard(S()), 84);
    EXPECT_EQ(play.GaugeValue(), 100);
    EXPECT_EQ(S().Score, 0);
    EXPECT_EQ(fe.pauses, (std::vector<int32_t>{200, 200}));
    EXPECT_FALSE(fe.countdown);
    EXPECT_EQ(play.Paused(), paused);
    EXPECT_EQ(fe.pauseMark, paused);
    EXPECT_EQ(fe.cover, paused);
    EXPECT_EQ(fe.boardInput, paused);
    if (paused) play.Choose(Command::NPause);
  }
}

// A selection in progress stays in force even when its cell is emptied and the level completed.
TEST_F(AutomaticRemovalTest, KeepsTheSelectionThroughTheLevelCompletion) {
  StartWith({"a.a"});
  Press(1, 1);

  play.Choose(Command::NEliminate);

  EXPECT_EQ(S().Level, 2);
  EXPECT_EQ(S().ClickCount, 1);
  EXPECT_EQ(S().FirstX, 1);
  EXPECT_EQ(S().FirstY, 1);
  EXPECT_TRUE(SamePixels(Picture(), Painted()));
}

}  // namespace
}  // namespace tavrel
