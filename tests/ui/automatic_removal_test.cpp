// The automatic removal of one pair (F6): its marks, line and fixed pause, its gauge point and
// no score, no dead-end question, and the three shuffles when there is no pair.
#include <QLabel>

#include "tests/ui/window_fixture.h"
#include "ui/gauge.h"

namespace tavrel {
namespace {

using Rows = std::vector<std::string>;

// Level 3 moves tiles up: after the a's of column 1 go, the b below them rises to row 1.
TEST_F(WindowTest, AnAutomaticRemovalShowsHintMarksAndALineThenShifts) {
  StartWith({"a.b", "a..", "b.."}, 3);
  S().Score = 150;
  window.Gauge1()->SetValue(60);
  Press(3, 1);  // a selection in progress
  const Pixels selected = Snapshot(Picture());
  const QPoint a1 = CellCentre(S(), 1, 1), a2 = CellCentre(S(), 1, 2);

  bool slept = false;
  dialogs.onSleep = [&] {
    slept = true;
    EXPECT_EQ(S().Board[1][1], 0);
    EXPECT_EQ(S().Board[1][2], 0);
    EXPECT_EQ(Picture().Pixel(a1.x(), (a1.y() + a2.y()) / 2), kYellow);
    EXPECT_TRUE(CellHatched(Picture(), selected, Cell(1, 1), ColumnBand(a1.x())));
    EXPECT_TRUE(CellHatched(Picture(), selected, Cell(1, 2), ColumnBand(a1.x())));
    EXPECT_TRUE(UnchangedOutside(Picture(), selected, {Cell(1, 1), Cell(1, 2)}));
    EXPECT_EQ(S().TilesLeft, 4);
  };

  Key(Qt::Key_F6);

  EXPECT_TRUE(slept);
  EXPECT_EQ(dialogs.sleeps, std::vector<int>{200});
  EXPECT_EQ(BoardText(S(), 3, 3), (Rows{"b.b", "...", "..."}));
  EXPECT_EQ(S().TilesLeft, 2);
  EXPECT_EQ(window.Gauge1()->Value(), 61);
  EXPECT_EQ(S().Score, 150);
  EXPECT_EQ(S().ClickCount, 1);
  EXPECT_EQ(S().FirstX, 3);
  EXPECT_EQ(S().FirstY, 1);
  EXPECT_TRUE(SamePixels(Picture(), Painted()));
  EXPECT_TRUE(dialogs.boxes.empty());
}

// The c's are the only pair; without them "ba" over "ab" is dead, and nothing is said.
TEST_F(WindowTest, AnAutomaticRemovalAsksNothingWhenItLeavesADeadEnd) {
  StartWith({"bacc", "ab.."});
  window.Gauge1()->SetValue(100);
  const int seeds = random.Seeds();

  Key(Qt::Key_F6);

  EXPECT_EQ(BoardText(S(), 2, 4), (Rows{"ba..", "ab.."}));
  EXPECT_EQ(S().TilesLeft, 4);
  EXPECT_EQ(window.Gauge1()->Value(), 100);
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_EQ(random.Seeds(), seeds);
}

TEST_F(WindowTest, AnAutomaticRemovalWithoutAPairSaysSoAndShufflesThreeTimes) {
  StartWith({"ba", "ab"});
  window.Gauge1()->SetValue(70);
  GameState dead = S();
  const int seeds = random.Seeds();

  Key(Qt::Key_F6);

  EXPECT_EQ(dialogs.Texts(), QStringList{"没有可提示的方块"});
  EXPECT_EQ(dialogs.boxes[0].kind, "message");
  EXPECT_EQ(random.Seeds(), seeds + 3);
  EXPECT_EQ(Occupied(S()), Occupied(dead));
  EXPECT_EQ(CodeCounts(S()), CodeCounts(dead));
  EXPECT_EQ(S().TilesLeft, 4);
  EXPECT_EQ(window.Gauge1()->Value(), 70);
  EXPECT_TRUE(dialogs.sleeps.empty());
  EXPECT_TRUE(SamePixels(Picture(), Painted()));
}

TEST_F(WindowTest, AnAutomaticRemovalBeforeTheFirstGameShufflesNothing) {
  Key(Qt::Key_F6);

  EXPECT_EQ(dialogs.Texts(), QStringList{"没有可提示的方块"});
  EXPECT_EQ(random.Seeds(), 3);
  EXPECT_EQ(S().Board, Grid{});
  EXPECT_EQ(StateFields(S()), StateFields(GameState{}));
  EXPECT_TRUE(SamePixels(Picture(), Pixels(640 * 550, kBlack)));
}

// Paused, the command still removes pairs, and the last one completes the level.
TEST_F(WindowTest, AnAutomaticRemovalWorksWhilePausedAndCanCompleteTheLevel) {
  StartWith({"aa", "bb"});
  Key(Qt::Key_F9);
  window.Gauge1()->SetValue(50);

  Key(Qt::Key_F6);
  EXPECT_EQ(BoardText(S(), 2, 2), (Rows{"..", "bb"}));
  EXPECT_EQ(S().TilesLeft, 2);
  EXPECT_EQ(window.Gauge1()->Value(), 51);
  EXPECT_TRUE(dialogs.boxes.empty());

  Key(Qt::Key_F6);
  EXPECT_EQ(dialogs.Texts(), QStringList{"恭喜你，过关了！"});
  EXPECT_EQ(S().Level, 2);
  EXPECT_EQ(window.LevelBox()->text(), "第2关：从上到下");
  EXPECT_EQ(S().TilesLeft, 84);
  EXPECT_EQ(TilesOnBoard(S()), 84);
  EXPECT_EQ(window.Gauge1()->Value(), 100);
  EXPECT_EQ(S().Score, 0);
  EXPECT_TRUE(Command(window, "NPause")->isChecked());
  EXPECT_TRUE(window.Imagepause()->isVisible());
  EXPECT_EQ(dialogs.sleeps, (std::vector<int>{200, 200}));
}

}  // namespace
}  // namespace tavrel

int main(int argc, char** argv) { return tavrel::RunWindowTests(argc, argv); }
