// The player's removal of a pair: what shows during its pause, the reward, the shift, the
// dead-end question, the completion of a level, and input that arrives while it runs.
#include <QLabel>

#include "tests/ui/window_fixture.h"
#include "ui/gauge.h"

namespace tavrel {
namespace {

using Rows = std::vector<std::string>;

// Level 2 moves tiles down: after the a's go, the b above them and the c's above fall.
TEST_F(WindowTest, ARemovalShowsItsLinkPausesRewardsShiftsAndRepaints) {
  StartWith({".....", ".....", ".....", ".....", ".c...", "bc...", "aa..b"}, 2);
  window.Gauge1()->SetValue(60);
  const Pixels start = Snapshot(Picture());
  const QPoint a1 = CellCentre(S(), 1, 7), a2 = CellCentre(S(), 2, 7);

  bool slept = false;
  dialogs.onSleep = [&] {
    slept = true;
    EXPECT_EQ(S().Board[1][7], 0);
    EXPECT_EQ(S().Board[2][7], 0);
    EXPECT_EQ(Picture().Pixel((a1.x() + a2.x()) / 2, a1.y()), kYellow);
    EXPECT_TRUE(CellInverted(Picture(), start, Cell(1, 7), RowBand(a1.y())));
    EXPECT_TRUE(CellInverted(Picture(), start, Cell(2, 7), RowBand(a1.y())));
    // The reward comes after the pause.
    EXPECT_EQ(S().Score, 0);
    EXPECT_EQ(S().TilesLeft, 6);
    EXPECT_EQ(window.Gauge1()->Value(), 60);
  };

  Press(1, 7);
  Press(2, 7);

  EXPECT_TRUE(slept);
  EXPECT_EQ(dialogs.sleeps, std::vector<int>{500});
  EXPECT_EQ(S().Score, 50);
  EXPECT_EQ(window.Scorebox()->text(), "50");
  EXPECT_EQ(window.Gauge1()->Value(), 61);
  EXPECT_EQ(S().TilesLeft, 4);
  EXPECT_EQ(S().ClickCount, 0);
  EXPECT_EQ(BoardText(S(), 7, 5), (Rows{".....", ".....", ".....", ".....", ".....", ".c...", "bc..b"}));
  EXPECT_TRUE(S().HasMove);
  EXPECT_TRUE(SamePixels(Picture(), Painted()));
  EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(WindowTest, TheTimeBonusStopsAtAFullGauge) {
  for (int before : {99, 100}) {
    SCOPED_TRACE(before);
    StartWith({"aa", "bb"});
    window.Gauge1()->SetValue(before);
    Press(1, 1);
    Press(2, 1);
    EXPECT_EQ(window.Gauge1()->Value(), 100);
    EXPECT_EQ(window.Gauge1()->text(), "100%");
    EXPECT_EQ(S().TilesLeft, 2);
  }
}

// Taking the c's leaves "ba" over "ab", where no pair can be joined.
TEST_F(WindowTest, ADeadEndAfterARemovalAsksWhetherToShuffle) {
  for (bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    dialogs.boxes.clear();
    dialogs.yesAnswers = {yes};
    StartWith({"bacc", "ab.."});
    const int seeds = random.Seeds();

    Press(3, 1);
    Press(4, 1);

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, "question");
    EXPECT_EQ(dialogs.boxes[0].text, "没有可提示的方块，是否洗牌？");
    EXPECT_FALSE(S().HasMove);
    EXPECT_EQ(S().TilesLeft, 4);
    if (yes) {
      EXPECT_EQ(random.Seeds(), seeds + 3);
      GameState dead = S();
      LayBoard(dead, {"ba", "ab"});
      EXPECT_EQ(Occupied(S()), Occupied(dead));
      EXPECT_EQ(CodeCounts(S()), CodeCounts(dead));
    } else {
      EXPECT_EQ(random.Seeds(), seeds);
      EXPECT_EQ(BoardText(S(), 2, 4), (Rows{"ba..", "ab.."}));
    }
    EXPECT_TRUE(SamePixels(Picture(), Painted()));
  }
}

struct Completion {
  int32_t level;
  const char* message;
  int32_t next;
  const char* caption;
};

TEST_F(WindowTest, RemovingTheLastPairCompletesTheLevel) {
  const Completion cases[] = {{1, "恭喜你，过关了！", 2, "第2关：从上到下"},
                              {9, "你太厉害了！", 1, "第1关：不变化"}};
  for (const Completion& c : cases) {
    SCOPED_TRACE(c.level);
    dialogs.boxes.clear();
    StartWith({"a.a"}, c.level);
    S().Score = 1200;
    window.Gauge1()->SetValue(40);
    const QString oldCaption = window.LevelBox()->text();

    // While the message is open the level has advanced, the gauge is full, the caption is
    // the old one and the board empty.
    bool shown = false;
    dialogs.onBox = [&] {
      shown = true;
      EXPECT_EQ(S().Level, c.next);
      EXPECT_EQ(window.Gauge1()->Value(), 100);
      EXPECT_EQ(window.LevelBox()->text(), oldCaption);
      EXPECT_EQ(TilesOnBoard(S()), 0);
      EXPECT_TRUE(SamePixels(Picture(), Painted()));
    };
    Press(1, 1);
    Press(3, 1);
    dialogs.onBox = nullptr;

    EXPECT_TRUE(shown);
    EXPECT_EQ(dialogs.Texts(), QStringList{c.message});
    EXPECT_EQ(dialogs.boxes[0].kind, "message");
    EXPECT_EQ(S().Level, c.next);
    EXPECT_EQ(window.LevelBox()->text(), c.caption);
    EXPECT_EQ(S().Score, 1250);
    EXPECT_EQ(window.Scorebox()->text(), "1250");
    EXPECT_EQ(S().Difficulty, 1);
    EXPECT_EQ(S().TilesLeft, 84);
    EXPECT_EQ(window.Gauge1()->Value(), 100);
    EXPECT_TRUE(window.Timer1().isActive());
    // A full new deal: every one of the 21 letters four times.
    const std::vector<int> counts = CodeCounts(S());
    for (int code = 1; code <= 26; ++code) EXPECT_EQ(counts[static_cast<size_t>(code)], code <= 21 ? 4 : 0) << code;
    EXPECT_TRUE(SamePixels(Picture(), Painted()));
  }
}

// A press that arrives during the pause waits until the removal has finished, then selects.
TEST_F(WindowTest, APressDuringARemovalIsHandledAfterIt) {
  StartWith({"aa.b.b", "cc...."});
  bool pressed = false;
  dialogs.onSleep = [&] {
    if (pressed) return;
    pressed = true;
    Press(4, 1);
    EXPECT_EQ(S().ClickCount, 2);
    EXPECT_EQ(S().FirstX, 1);
    EXPECT_EQ(S().TilesLeft, 6);
  };

  Press(1, 1);
  Press(2, 1);

  ASSERT_TRUE(pressed);
  EXPECT_EQ(S().TilesLeft, 4);
  EXPECT_EQ(S().ClickCount, 1);
  EXPECT_EQ(S().FirstX, 4);
  EXPECT_EQ(S().FirstY, 1);
  Canvas expected(640, 550);
  DrawBoard(expected, S(), faces);
  MarkCell(expected, S(), 4, 1, 1);
  EXPECT_TRUE(SamePixels(Picture(), Snapshot(expected)));

  Press(6, 1);
  EXPECT_EQ(S().TilesLeft, 2);
  EXPECT_EQ(S().Score, 100);
}

// A new game asked for during the pause starts only once the removal is over, so the removal's
// reward and count do not land on the new game.
TEST_F(WindowTest, ANewGameAskedForDuringARemovalStartsAfterIt) {
  StartWith({"aa", "bb"});
  bool asked = false;
  dialogs.onSleep = [&] {
    asked = true;
    QTest::keyClick(&window, Qt::Key_F3);
    EXPECT_EQ(S().Difficulty, 1);
  };

  Press(1, 1);
  Press(2, 1);

  ASSERT_TRUE(asked);
  EXPECT_EQ(S().Difficulty, 2);
  EXPECT_EQ(S().Score, 0);
  EXPECT_EQ(window.Scorebox()->text(), "0");
  EXPECT_EQ(S().TilesLeft, 104);
  EXPECT_EQ(TilesOnBoard(S()), 104);
  EXPECT_TRUE(SamePixels(Picture(), Painted()));
}

}  // namespace
}  // namespace tavrel

int main(int argc, char** argv) { return tavrel::RunWindowTests(argc, argv); }
