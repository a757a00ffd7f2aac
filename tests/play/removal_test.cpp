// The player's removal of a pair: what shows during its pause, the reward, the shift, the
// dead-end question, the completion of a level, and input that arrives while it runs.
#include "tests/play/play_fixture.h"

namespace tavrel {
namespace {

using RemovalTest = PlayTest;

bool Covers(const PixelRect& r, const Area& cell) {
  return r.left <= cell.left && r.top <= cell.top && cell.right <= r.right && cell.bottom <= r.bottom;
}

// Level 2 moves tiles down: after the a's go, the b above them and the c's above fall.
TEST_F(RemovalTest, ARemovalShowsItsLinkPausesRewardsShiftsAndRepaints) {
  StartWith({".....", ".....", ".....", ".....", ".c...", "bc...", "aa..b"}, 2);
  play.SetGaugeValue(60);
  const Pixels start = Snapshot(Picture());
  const Point a1 = CellCentre(S(), 1, 7), a2 = CellCentre(S(), 2, 7);

  // The marks and the line are drawn and announced before the waiting events run.
  bool processed = false;
  fe.onLetEventsIn = [&] {
    processed = true;
    EXPECT_TRUE(fe.pauses.empty()) << "the events run before the pause";
    ASSERT_FALSE(fe.changed.empty());
    EXPECT_TRUE(Covers(fe.changed.back(), Cell(1, 7)));
    EXPECT_TRUE(Covers(fe.changed.back(), Cell(2, 7)));
    EXPECT_EQ(Picture().Pixel((a1.x + a2.x) / 2, a1.y), kYellow);
  };
  bool paused = false;
  fe.onPause = [&] {
    paused = true;
    EXPECT_EQ(S().Board[1][7], 0);
    EXPECT_EQ(S().Board[2][7], 0);
    EXPECT_EQ(Picture().Pixel((a1.x + a2.x) / 2, a1.y), kYellow);
    EXPECT_TRUE(CellInverted(Picture(), start, Cell(1, 7), RowBand(a1.y)));
    EXPECT_TRUE(CellInverted(Picture(), start, Cell(2, 7), RowBand(a1.y)));
    // The reward comes after the pause.
    EXPECT_EQ(S().Score, 0);
    EXPECT_EQ(fe.scoreText, "0");
    EXPECT_EQ(S().TilesLeft, 6);
    EXPECT_EQ(fe.gauge, 60);
  };

  Press(1, 7);
  Press(2, 7);

  EXPECT_TRUE(processed);
  EXPECT_TRUE(paused);
  EXPECT_EQ(fe.messageRuns, 1);
  EXPECT_EQ(fe.pauses, std::vector<int32_t>{500});
  EXPECT_EQ(S().Score, 50);
  EXPECT_EQ(fe.scoreText, "50");
  EXPECT_EQ(play.GaugeValue(), 61);
  EXPECT_EQ(fe.gauge, 61);
  EXPECT_EQ(S().TilesLeft, 4);
  EXPECT_EQ(S().ClickCount, 0);
  EXPECT_EQ(BoardText(S(), 7, 5), (Rows{".....", ".....", ".....", ".....", ".....", ".c...", "bc..b"}));
  EXPECT_TRUE(S().HasMove);
  EXPECT_TRUE(SamePixels(Picture(), Painted()));
  EXPECT_TRUE(fe.boxes.empty());
  EXPECT_FALSE(play.Removing());
}

TEST_F(RemovalTest, TheTimeBonusStopsAtAFullGauge) {
  for (int32_t before : {99, 100}) {
    SCOPED_TRACE(before);
    StartWith({"aa", "bb"});
    play.SetGaugeValue(before);
    Press(1, 1);
    Press(2, 1);
    EXPECT_EQ(play.GaugeValue(), 100);
    EXPECT_EQ(fe.gauge, 100);
    EXPECT_EQ(S().TilesLeft, 2);
  }
}

// Taking the c's leaves "ba" over "ab", where no pair can be joined.
TEST_F(RemovalTest, ADeadEndAfterARemovalAsksWhetherToShuffle) {
  for (bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    fe.boxes.clear();
    fe.yesAnswers = {yes};
    StartWith({"bacc", "ab.."});
    const int seeds = random.Seeds();

    Press(3, 1);
    Press(4, 1);

    ASSERT_EQ(fe.boxes.size(), 1u);
    EXPECT_EQ(fe.boxes[0].kind, "question");
    EXPECT_EQ(fe.boxes[0].text, "没有可提示的方块，是否洗牌？");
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

TEST_F(RemovalTest, RemovingTheLastPairCompletesTheLevel) {
  const Completion cases[] = {{1, "恭喜你，过关了！", 2, "第2关：从上到下"},
                              {9, "你太厉害了！", 1, "第1关：不变化"}};
  for (const Completion& c : cases) {
    SCOPED_TRACE(c.level);
    fe.boxes.clear();
    StartWith({"a.a"}, c.level);
    const std::string oldCaption = fe.levelCaption;
    S().Score = 1200;
    play.SetGaugeValue(40);

    // While the message is open the level has advanced, the gauge is full, the caption is
    // the old one and the board empty.
    bool shown = false;
    fe.onBox = [&] {
      shown = true;
      EXPECT_EQ(S().Level, c.next);
      EXPECT_EQ(fe.gauge, 100);
      EXPECT_EQ(fe.levelCaption, oldCaption);
      EXPECT_EQ(TilesOnBoard(S()), 0);
      EXPECT_TRUE(SamePixels(Picture(), Painted()));
    };
    Press(1, 1);
    Press(3, 1);
    fe.onBox = nullptr;

    EXPECT_TRUE(shown);
    EXPECT_EQ(fe.Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(fe.boxes[0].kind, "message");
    EXPECT_EQ(S().Level, c.next);
    EXPECT_EQ(fe.levelCaption, c.caption);
    EXPECT_EQ(S().Score, 1250);
    EXPECT_EQ(fe.scoreText, "1250");
    EXPECT_EQ(S().Difficulty, 1);
    EXPECT_EQ(S().TilesLeft, 84);
    EXPECT_EQ(play.GaugeValue(), 100);
    EXPECT_TRUE(fe.countdown);
    EXPECT_EQ(fe.countdownStarts, 1);
    // A full new deal: every one of the 21 letters four times.
    const std::vector<int> counts = CodeCounts(S());
    for (int code = 1; code <= 26; ++code) EXPECT_EQ(counts[static_cast<size_t>(code)], code <= 21 ? 4 : 0) << code;
    EXPECT_TRUE(SamePixels(Picture(), Painted()));
  }
}

// Input reaches the game while the removal lets waiting events run, and again during its pause.
enum class During { EventsLetIn, Pause };

class InputDuringARemovalTest : public PlayTest, public ::testing::WithParamInterface<During> {
 protected:
  // Runs `input` once, inside the removal, at the moment this test is about.
  void OnceDuringTheRemoval(std::function<void()> input) {
    auto once = [this, input, ran = std::make_shared<bool>(false)] {
      if (*ran) return;
      *ran = true;
      EXPECT_TRUE(play.Removing());
      input();
    };
    if (GetParam() == During::EventsLetIn)
      fe.onLetEventsIn = once;
    else
      fe.onPause = once;
  }
};

// A press that arrives during the removal waits until it has finished, then selects.
TEST_P(InputDuringARemovalTest, APressWaitsAndIsHandledAfterTheRemoval) {
  StartWith({"aa.b.b", "cc...."});
  bool pressed = false;
  OnceDuringTheRemoval([&] {
    pressed = true;
    Press(4, 1);
    EXPECT_EQ(S().ClickCount, 2);
    EXPECT_EQ(S().FirstX, 1);
    EXPECT_EQ(S().TilesLeft, 6);
  });

  Press(1, 1);
  Press(2, 1);

  ASSERT_TRUE(pressed);
  EXPECT_EQ(S().TilesLeft, 4);
  EXPECT_EQ(S().ClickCount, 1);
  EXPECT_EQ(S().FirstX, 4);
  EXPECT_EQ(S().FirstY, 1);
  Canvas expected(640, 550);
  DrawBoard(expected, S(), fe.faces);
  MarkCell(expected, S(), 4, 1, 1);
  EXPECT_TRUE(SamePixels(Picture(), Snapshot(expected)));

  Press(6, 1);
  EXPECT_EQ(S().TilesLeft, 2);
  EXPECT_EQ(S().Score, 100);
}

// Two waiting presses that make a pair remove it after the first removal, with its own pause.
TEST_P(InputDuringARemovalTest, WaitingPressesCanRemoveTheNextPair) {
  StartWith({"aa.b.b", "cc...."});
  OnceDuringTheRemoval([&] {
    Press(4, 1);
    Press(6, 1);
  });

  Press(1, 1);
  Press(2, 1);

  EXPECT_EQ(fe.pauses, (std::vector<int32_t>{500, 500}));
  EXPECT_EQ(BoardText(S(), 2, 6), (Rows{"......", "cc...."}));
  EXPECT_EQ(S().TilesLeft, 2);
  EXPECT_EQ(TilesOnBoard(S()), 2);
  EXPECT_EQ(S().Score, 100);
  EXPECT_EQ(fe.scoreText, "100");
  EXPECT_EQ(S().ClickCount, 0);
  EXPECT_FALSE(play.Removing());
}

// A new game asked for during the removal starts only once it is over, so the removal's
// reward and count do not land on the new game.
TEST_P(InputDuringARemovalTest, ANewGameWaitsUntilTheRemovalIsOver) {
  StartWith({"aa", "bb"});
  OnceDuringTheRemoval([&] {
    play.Choose(Command::NNormal);
    EXPECT_EQ(S().Difficulty, 1);
  });

  Press(1, 1);
  Press(2, 1);

  EXPECT_EQ(S().Difficulty, 2);
  EXPECT_EQ(S().Score, 0);
  EXPECT_EQ(fe.scoreText, "0");
  EXPECT_EQ(fe.levelCaption, "第1关：不变化");
  EXPECT_EQ(S().TilesLeft, 104);
  EXPECT_EQ(TilesOnBoard(S()), 104);
  EXPECT_EQ(play.GaugeValue(), 100);
  EXPECT_TRUE(SamePixels(Picture(), Painted()));
}

// Waiting input runs in the order it came: here the new game, then the press on its fully
// dealt board, which selects the tile under the press in the new game's geometry.
TEST_P(InputDuringARemovalTest, WaitingInputRunsInTheOrderItCame) {
  StartWith({"aa.b", "cc.."});
  const Point p = CellCentre(S(), 4, 1);
  OnceDuringTheRemoval([&] {
    play.Choose(Command::NNormal);
    PressAt(p);
  });

  Press(1, 1);
  Press(2, 1);

  EXPECT_EQ(S().Difficulty, 2);
  int32_t x = p.x, y = p.y;
  PixelToCell(S(), x, y);
  EXPECT_EQ(S().ClickCount, 1);
  EXPECT_EQ(S().FirstX, x);
  EXPECT_EQ(S().FirstY, y);
}

// The automatic removal asked for during the player's removal runs after it, on its board.
TEST_P(InputDuringARemovalTest, AnAutomaticRemovalWaitsForThePlayersRemoval) {
  StartWith({"aabb", "c..c"});
  OnceDuringTheRemoval([&] {
    const size_t pauses = fe.pauses.size();
    play.Choose(Command::NEliminate);
    EXPECT_EQ(fe.pauses.size(), pauses);
    EXPECT_EQ(BoardText(S(), 2, 4), (Rows{"..bb", "c..c"}));
  });

  Press(1, 1);
  Press(2, 1);

  // Column 1 comes first in the scan: the c's go, joined along row 2.
  EXPECT_EQ(fe.pauses, (std::vector<int32_t>{500, 200}));
  EXPECT_EQ(BoardText(S(), 2, 4), (Rows{"..bb", "...."}));
  EXPECT_EQ(S().TilesLeft, 2);
  EXPECT_EQ(S().Score, 50);
  EXPECT_TRUE(SamePixels(Picture(), Painted()));
}

// A waiting press is judged by the board as it is when its turn comes: the time that ran out
// meanwhile, or a pause asked for before it, drops it.
TEST_P(InputDuringARemovalTest, AWaitingPressIsDroppedWhenTheTimeRanOut) {
  StartWith({"aa.b.b", "cc...."});
  OnceDuringTheRemoval([&] {
    Press(4, 1);
    RunOut();  // the tick runs at once
    EXPECT_FALSE(fe.boardInput);
  });

  Press(1, 1);
  Press(2, 1);

  EXPECT_EQ(fe.Texts(), std::vector<std::string>{"时间到了！"});
  EXPECT_EQ(S().ClickCount, 0);
  EXPECT_EQ(S().TilesLeft, 4);
  EXPECT_TRUE(SamePixels(Picture(), Painted()));
}

TEST_P(InputDuringARemovalTest, AWaitingPressIsDroppedWhenAPauseCameBeforeIt) {
  StartWith({"aa.b.b", "cc...."});
  OnceDuringTheRemoval([&] {
    play.Choose(Command::NPause);
    Press(4, 1);
    EXPECT_FALSE(fe.cover) << "the pause waits too";
  });

  Press(1, 1);
  Press(2, 1);

  EXPECT_TRUE(play.Paused());
  EXPECT_TRUE(fe.cover);
  EXPECT_TRUE(fe.pauseMark);
  EXPECT_FALSE(fe.countdown);
  EXPECT_EQ(S().ClickCount, 0);
  EXPECT_TRUE(SamePixels(Picture(), Painted()));
}

INSTANTIATE_TEST_SUITE_P(Removal, InputDuringARemovalTest,
                         ::testing::Values(During::EventsLetIn, During::Pause),
                         [](const auto& info) {
                           return std::string(info.param == During::EventsLetIn ? "WhileEventsRun"
                                                                                     : "DuringThePause");
                         });

}  // namespace
}  // namespace tavrel
