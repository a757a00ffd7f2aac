// The game before its first start, the start of a game at each difficulty, the countdown it
// starts once, the pause whose cover takes the presses, and the other menu commands.
#include "tests/play/play_fixture.h"

namespace tavrel {
namespace {

using GameStartTest = PlayTest;

TEST_F(GameStartTest, BeforeTheFirstGameNothingRunsAndPressesChangeNothing) {
  EXPECT_FALSE(fe.countdown);
  EXPECT_FALSE(play.CountdownRunning());
  EXPECT_FALSE(fe.gaugeShown);
  EXPECT_FALSE(fe.scoreShown);
  EXPECT_EQ(fe.levelCaption, "");
  EXPECT_TRUE(play.BoardInput());
  EXPECT_FALSE(play.Paused());

  const Pixels black(640 * 550, kBlack);
  EXPECT_TRUE(SamePixels(Picture(), black));
  for (Point p : {Point{0, 0}, Point{81, 101}, Point{320, 275}, Point{639, 549}}) {
    SCOPED_TRACE(testing::Message() << "press at " << p.x << ", " << p.y);
    PressAt(p);
    EXPECT_EQ(StateFields(S()), StateFields(GameState{}));
    EXPECT_EQ(S().Board, Grid{});
    EXPECT_TRUE(SamePixels(Picture(), black));
  }
  EXPECT_TRUE(fe.boxes.empty());
}

struct Start {
  Command command;
  int32_t difficulty, cols, rows, originX, originY, kinds;
};

// Each start follows a game left in the middle of level 5 with a score above the record, a
// selection and a low gauge, so that every value shown comes from the new game.
TEST_F(GameStartTest, EachDifficultyStartsAFreshGame) {
  const Start starts[] = {{Command::NEasy, 1, 12, 7, 80, 100, 21},
                          {Command::NNormal, 2, 13, 8, 60, 80, 26},
                          {Command::NHard, 3, 14, 9, 40, 60, 21},
                          {Command::NEasy, 1, 12, 7, 80, 100, 21}};
  for (const Start& start : starts) {
    SCOPED_TRACE(testing::Message() << "difficulty " << start.difficulty);
    S().Level = 5;
    S().Score = 1200;
    S().ClickCount = 1;
    play.SetGaugeValue(30);
    fe.scoreText = "1200";
    fe.levelCaption = "the old caption";
    const size_t handed = fe.statuses.size();

    play.Choose(start.command);
    // The caption, the gauge, the score and the board's input reach the window at once.
    EXPECT_EQ(fe.statuses.size(), handed + 1);

    const GameState& s = S();
    EXPECT_EQ(s.Difficulty, start.difficulty);
    EXPECT_EQ(s.Level, 1);
    EXPECT_EQ(s.Cols, start.cols);
    EXPECT_EQ(s.Rows, start.rows);
    EXPECT_EQ(s.OriginX, start.originX);
    EXPECT_EQ(s.OriginY, start.originY);
    EXPECT_EQ(s.CellWidth, 40);
    EXPECT_EQ(s.CellHeight, 50);
    EXPECT_EQ(s.KindCount, start.kinds);
    EXPECT_EQ(s.TilesLeft, start.cols * start.rows);
    EXPECT_EQ(s.TimeBonus, 1);
    EXPECT_EQ(s.LinkDelay, 500);
    EXPECT_EQ(s.Score, 0);
    EXPECT_EQ(s.PairPoints, 50);
    EXPECT_EQ(s.ClickCount, 0);
    EXPECT_EQ(TilesOnBoard(s), s.TilesLeft);

    EXPECT_EQ(fe.levelCaption, "第1关：不变化");
    EXPECT_EQ(fe.scoreText, "0");
    EXPECT_TRUE(fe.scoreShown);
    EXPECT_TRUE(fe.gaugeShown);
    EXPECT_EQ(fe.gauge, 100);
    EXPECT_EQ(play.GaugeValue(), 100);
    EXPECT_TRUE(fe.countdown);
    EXPECT_EQ(fe.countdownStarts, 1) << "a running countdown is not started again";
    EXPECT_TRUE(fe.boardInput);

    // The picture is the dealt board: every tile with its black border and white ground.
    EXPECT_TRUE(SamePixels(Picture(), Painted()));
    for (int32_t x = 1; x <= s.Cols; ++x)
      for (int32_t y = 1; y <= s.Rows; ++y) {
        const Area cell = Cell(x, y);
        EXPECT_EQ(Picture().Pixel(cell.left, cell.top), kBlack) << x << "," << y;
        EXPECT_EQ(Picture().Pixel(cell.left + 2, cell.top + 2), kWhite) << x << "," << y;
      }
    EXPECT_EQ(Picture().Pixel(s.OriginX - 1, s.OriginY - 1), kBlack);
  }
  // The abandoned games are dropped without a record test.
  EXPECT_TRUE(fe.boxes.empty());
  EXPECT_TRUE(records.writes.empty());
  EXPECT_EQ(play.RecordsInMemory().RecordScore[Difficulty::Easy], 0);
}

TEST_F(GameStartTest, PauseStopsTheCountdownAndTheCoverTakesThePresses) {
  play.Choose(Command::NEasy);
  play.SetGaugeValue(80);

  play.Choose(Command::NPause);
  EXPECT_TRUE(play.Paused());
  EXPECT_TRUE(fe.pauseMark);
  EXPECT_FALSE(fe.countdown);
  EXPECT_TRUE(fe.cover);
  EXPECT_TRUE(fe.boardInput);

  const Pixels before = Snapshot(Picture());
  Press(1, 1);
  EXPECT_EQ(S().ClickCount, 0);
  EXPECT_TRUE(SamePixels(Picture(), before));

  play.Choose(Command::NPause);
  EXPECT_FALSE(play.Paused());
  EXPECT_FALSE(fe.pauseMark);
  EXPECT_TRUE(fe.countdown);
  EXPECT_EQ(fe.countdownStarts, 2);
  EXPECT_FALSE(fe.cover);
  EXPECT_EQ(fe.gauge, 80);  // the gauge goes on from where it stopped
  Press(1, 1);
  EXPECT_EQ(S().ClickCount, 1);
  EXPECT_TRUE(CellInverted(Picture(), before, Cell(1, 1)));
  EXPECT_TRUE(fe.boxes.empty());
}

TEST_F(GameStartTest, ANewGameWhilePausedRunsUnderTheCover) {
  play.Choose(Command::NEasy);
  play.Choose(Command::NPause);
  S().Score = 300;

  play.Choose(Command::NHard);
  EXPECT_EQ(S().Difficulty, 3);
  EXPECT_EQ(S().Score, 0);
  EXPECT_TRUE(fe.pauseMark);
  EXPECT_TRUE(fe.cover);
  EXPECT_TRUE(fe.countdown);
  // Still paused: the cover takes the presses.
  Press(1, 1);
  EXPECT_EQ(S().ClickCount, 0);

  // One resume clears the mark and uncovers the board, and the countdown goes on.
  play.Choose(Command::NPause);
  EXPECT_FALSE(fe.pauseMark);
  EXPECT_FALSE(fe.cover);
  EXPECT_TRUE(fe.countdown);
  EXPECT_EQ(fe.countdownStarts, 2);
  Press(1, 1);
  EXPECT_EQ(S().ClickCount, 1);
}

// The shuffle keeps the tiles' places and codes and a pending selection; help, about and quit
// go to the front end.
TEST_F(GameStartTest, TheOtherCommands) {
  StartWith({"ab", "ba"});
  Press(2, 1);
  const GameState before = S();
  const int seeds = random.Seeds();

  play.Choose(Command::NShuffle);
  EXPECT_EQ(random.Seeds(), seeds + 1);
  EXPECT_EQ(Occupied(S()), Occupied(before));
  EXPECT_EQ(CodeCounts(S()), CodeCounts(before));
  EXPECT_EQ(S().ClickCount, 1);
  EXPECT_EQ(S().FirstX, 2);
  EXPECT_EQ(S().FirstY, 1);
  EXPECT_TRUE(SamePixels(Picture(), Painted()));
  EXPECT_TRUE(fe.boxes.empty());

  play.Choose(Command::NHelp);
  EXPECT_EQ(fe.Kinds(), std::vector<std::string>{"message"});
  EXPECT_EQ(fe.Texts(), std::vector<std::string>{
                            "将2个相同图片连接，连接线不超过3根直线，就可以成功消除这2个图片，全部图片消除后，完成。"});
  play.Choose(Command::NAbout);
  EXPECT_EQ(fe.aboutOpened, 1);
  EXPECT_FALSE(fe.closed);
  play.Choose(Command::NQuit);
  EXPECT_TRUE(fe.closed);
  EXPECT_TRUE(records.writes.empty());
  EXPECT_EQ(fe.boxes.size(), 1u);
}

}  // namespace
}  // namespace tavrel
