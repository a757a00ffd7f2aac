// The countdown: the tick and its bar colours, the end of the time, the record it may store, and
// the end of the time arriving inside a removal or after a pause.
#include "tests/play/play_fixture.h"

namespace tavrel {
namespace {

constexpr uint32_t kGreen = 0x008000, kYellowBar = 0xFFFF00, kRed = 0xFF0000;
constexpr uint32_t kNoTickColour = 0x0000FF;  // a colour no tick gives
const std::string kTimeUp = "时间到了！";
using Kinds = std::vector<std::string>;

class CountdownTest : public PlayTest {
 protected:
  // The game is over: the countdown stopped, and the board takes no presses.
  void ExpectOver() {
    EXPECT_FALSE(fe.countdown);
    EXPECT_FALSE(play.CountdownRunning());
    EXPECT_FALSE(fe.boardInput);
    EXPECT_FALSE(play.BoardInput());
  }
};

TEST_F(CountdownTest, EachTickTakesAPointAndColoursTheBarByWhatIsLeft) {
  struct Tick {
    int32_t before, after;
    uint32_t colour;
  };
  const Tick ticks[] = {{100, 99, kGreen},    {51, 50, kGreen}, {50, 49, kYellowBar},
                        {12, 11, kYellowBar}, {11, 10, kRed},   {3, 2, kRed}};
  play.Choose(Command::NEasy);
  for (const Tick& tick : ticks) {
    SCOPED_TRACE(tick.before);
    play.SetGaugeValue(tick.before);
    fe.gaugeColour = kNoTickColour;
    const size_t handed = fe.statuses.size();
    play.Tick();
    // The value and its colour reach the window in one status.
    EXPECT_EQ(fe.statuses.size(), handed + 1);
    EXPECT_EQ(play.GaugeValue(), tick.after);
    EXPECT_EQ(fe.gauge, tick.after);
    EXPECT_EQ(fe.gaugeColour, tick.colour);
    EXPECT_EQ(play.GaugeColour(), tick.colour);
  }
  EXPECT_TRUE(fe.countdown);
  EXPECT_TRUE(fe.boxes.empty());
}

TEST_F(CountdownTest, OnlyTheTickColoursTheBar) {
  StartWith({"aa", "bb"});
  play.SetGaugeValue(11);
  play.Tick();
  ASSERT_EQ(fe.gaugeColour, kRed);

  // A removal's time bonus lifts the gauge to 11 and leaves the red.
  Press(1, 1);
  Press(2, 1);
  EXPECT_EQ(fe.gauge, 11);
  EXPECT_EQ(fe.gaugeColour, kRed);
  play.Tick();
  EXPECT_EQ(fe.gauge, 10);
  EXPECT_EQ(fe.gaugeColour, kRed);

  // A new game after the end of the time refills the gauge and takes presses again, but
  // leaves the red until its first tick.
  RunOut();
  ExpectOver();
  play.Choose(Command::NEasy);
  EXPECT_EQ(fe.gauge, 100);
  EXPECT_EQ(fe.gaugeColour, kRed);
  EXPECT_TRUE(fe.boardInput);
  EXPECT_TRUE(fe.countdown);
  play.Tick();
  EXPECT_EQ(fe.gauge, 99);
  EXPECT_EQ(fe.gaugeColour, kGreen);
  Press(1, 1);
  EXPECT_EQ(S().ClickCount, 1);
}

struct NewRecord {
  const char* difficulty;
  Command start;
  int32_t d;
  const char* prompt;
  const char* name;
};

class NewRecordTest : public CountdownTest, public ::testing::WithParamInterface<NewRecord> {};

TEST_P(NewRecordTest, TheEndOfTheTimeAsksForTheNameAndStoresTheRecord) {
  const NewRecord& row = GetParam();
  play.Choose(row.start);
  play.RecordsInMemory().RecordName[*DifficultyOf(row.d)] = "Old";
  play.RecordsInMemory().RecordScore[*DifficultyOf(row.d)] = 700;
  S().Score = 750;
  fe.textAnswers = {row.name};
  bool countdownAtTheMessage = true;
  fe.onBox = [&] {
    if (fe.boxes.back().text == kTimeUp) countdownAtTheMessage = fe.countdown;
  };

  RunOut();

  EXPECT_FALSE(countdownAtTheMessage) << "the countdown still ran while the message was open";
  EXPECT_EQ(fe.gauge, 0);
  EXPECT_EQ(fe.gaugeColour, kRed);
  ExpectOver();
  ASSERT_EQ(fe.Kinds(), (Kinds{"message", "input"}));
  EXPECT_EQ(fe.boxes[0].text, kTimeUp);
  EXPECT_EQ(fe.boxes[1].caption, "破纪录");
  EXPECT_EQ(fe.boxes[1].text, row.prompt);

  EXPECT_EQ(play.RecordsInMemory().RecordName[*DifficultyOf(row.d)], row.name);
  EXPECT_EQ(play.RecordsInMemory().RecordScore[*DifficultyOf(row.d)], 750);
  EXPECT_EQ(records.writes, (std::vector<std::string>{"record " + std::to_string(row.d) + " 750 " + row.name}));

  EXPECT_TRUE(fe.rankingShown);
  EXPECT_EQ(fe.ranking.Score[*DifficultyOf(row.d)], "750");
  EXPECT_EQ(fe.ranking.Name[*DifficultyOf(row.d)], row.name);

  // The board takes no more presses.
  Press(1, 1);
  EXPECT_EQ(S().ClickCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    ByDifficulty, NewRecordTest,
    ::testing::Values(NewRecord{"easy", Command::NEasy, 1, "已破简单级纪录,请留尊姓大名", "张三"},
                      NewRecord{"normal", Command::NNormal, 2, "已破普通级纪录,请留尊姓大名", "Ada"},
                      NewRecord{"hard", Command::NHard, 3, "已破困难级纪录,请留尊姓大名", "Bob"}),
    [](const auto& info) { return std::string(info.param.difficulty); });

TEST_F(CountdownTest, NoRecordWithoutAScoreAboveTheRecord) {
  struct Ending {
    const char* what;
    int32_t record, score;
  };
  const Ending endings[] = {
      {"equal to the record", 750, 750}, {"below the record", 750, 700}, {"0 with no record", 0, 0}};
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.what);
    play.Choose(Command::NEasy);
    play.RecordsInMemory().RecordName[Difficulty::Easy] = ending.record ? "Old" : "";
    play.RecordsInMemory().RecordScore[Difficulty::Easy] = ending.record;
    S().Score = ending.score;
    fe.boxes.clear();

    RunOut();

    ExpectOver();
    EXPECT_EQ(fe.Texts(), std::vector<std::string>{kTimeUp});
    EXPECT_EQ(play.RecordsInMemory().RecordScore[Difficulty::Easy], ending.record);
    EXPECT_FALSE(fe.rankingShown);
    EXPECT_TRUE(records.writes.empty());
  }
}

TEST_F(CountdownTest, ACancelledPromptStoresTheScoreWithAnEmptyName) {
  play.Choose(Command::NNormal);
  play.RecordsInMemory().RecordName[Difficulty::Normal] = "Old";
  play.RecordsInMemory().RecordScore[Difficulty::Normal] = 100;
  S().Score = 300;

  RunOut();  // no answer scripted: the prompt is cancelled

  EXPECT_EQ(fe.Kinds(), (Kinds{"message", "input"}));
  EXPECT_EQ(play.RecordsInMemory().RecordName[Difficulty::Normal], "");
  EXPECT_EQ(play.RecordsInMemory().RecordScore[Difficulty::Normal], 300);
  EXPECT_EQ(records.writes, (std::vector<std::string>{"record 2 300 "}));
  EXPECT_EQ(fe.ranking.Score[Difficulty::Normal], "300");
  EXPECT_EQ(fe.ranking.Name[Difficulty::Normal], "");
}

struct FailedWrite {
  const char* difficulty;
  Command start;
  int32_t d;
  bool shown;  // whether the ranking window is open when the error shows, and after it
};

class FailedWriteTest : public CountdownTest, public ::testing::WithParamInterface<FailedWrite> {};

// Easy writes before it shows the ranking window, normal and hard after.
TEST_P(FailedWriteTest, AFailedWriteLeavesTheRecordInMemoryAndShowsTheError) {
  const FailedWrite& row = GetParam();
  records.failWrites = true;
  play.Choose(row.start);
  S().Score = 500;
  fe.textAnswers = {"Ada"};
  bool shownAtTheError = !row.shown;
  fe.onBox = [&] {
    if (fe.boxes.back().kind == "error") shownAtTheError = fe.rankingShown;
  };

  RunOut();

  ASSERT_EQ(fe.Kinds(), (Kinds{"message", "input", "error"}));
  EXPECT_EQ(fe.boxes[2].text, "Unable to write to /home/ann/score.ini.");
  EXPECT_EQ(shownAtTheError, row.shown);
  EXPECT_EQ(fe.rankingShown, row.shown);
  if (row.shown) {
    EXPECT_EQ(fe.ranking.Score[*DifficultyOf(row.d)], "500");
    EXPECT_EQ(fe.ranking.Name[*DifficultyOf(row.d)], "Ada");
  }
  EXPECT_EQ(play.RecordsInMemory().RecordName[*DifficultyOf(row.d)], "Ada");
  EXPECT_EQ(play.RecordsInMemory().RecordScore[*DifficultyOf(row.d)], 500);
  ExpectOver();
}

INSTANTIATE_TEST_SUITE_P(ByDifficulty, FailedWriteTest,
                         ::testing::Values(FailedWrite{"easy", Command::NEasy, 1, false},
                                           FailedWrite{"normal", Command::NNormal, 2, true},
                                           FailedWrite{"hard", Command::NHard, 3, true}),
                         [](const auto& info) { return std::string(info.param.difficulty); });

// A resume after the end of the time starts the countdown again; its next tick ends the game
// once more and compares the score with the record as it stands then.
TEST_F(CountdownTest, PauseAndResumeAfterTheEndRepeatTheEndOfTheTime) {
  play.Choose(Command::NEasy);
  S().Score = 750;
  fe.textAnswers = {"Ada", "Eve"};
  RunOut();
  ASSERT_EQ(fe.Kinds(), (Kinds{"message", "input"}));

  play.Choose(Command::NPause);
  play.Choose(Command::NPause);
  EXPECT_TRUE(fe.countdown);
  fe.boxes.clear();
  play.Tick();
  EXPECT_EQ(fe.gauge, 0);
  ExpectOver();
  EXPECT_EQ(fe.Texts(), std::vector<std::string>{kTimeUp});  // 750 is the record now

  // After a reset the same score is a record again.
  play.Choose(Command::Reset);
  ASSERT_EQ(play.RecordsInMemory().RecordScore[Difficulty::Easy], 0);
  play.Choose(Command::NPause);
  play.Choose(Command::NPause);
  fe.boxes.clear();
  records.writes.clear();
  play.Tick();
  EXPECT_EQ(fe.Kinds(), (Kinds{"message", "input"}));
  EXPECT_EQ(play.RecordsInMemory().RecordName[Difficulty::Easy], "Eve");
  EXPECT_EQ(play.RecordsInMemory().RecordScore[Difficulty::Easy], 750);
  EXPECT_EQ(records.writes, (std::vector<std::string>{"record 1 750 Eve"}));
}

TEST_F(CountdownTest, PauseAndResumeBeforeTheFirstGameEndTheTimeAfterAHundredTicks) {
  play.Choose(Command::NPause);
  play.Choose(Command::NPause);
  ASSERT_TRUE(fe.countdown);
  // Were the difficulty not looked at, this score would beat the record 0.
  S().Score = 100;

  for (int tick = 1; tick < 100; ++tick) play.Tick();
  EXPECT_EQ(fe.gauge, 1);
  EXPECT_TRUE(fe.boxes.empty());
  EXPECT_TRUE(fe.boardInput);

  play.Tick();
  EXPECT_EQ(fe.Texts(), std::vector<std::string>{kTimeUp});
  ExpectOver();
  EXPECT_TRUE(records.writes.empty());
  EXPECT_FALSE(fe.rankingShown);
}

// A tick while the removal lets events run, or during its pause, can end the game there; the
// removal then finishes, and the record taken holds the score from before its reward.
TEST_F(CountdownTest, TheTimeCanRunOutInsideARemoval) {
  for (bool whileEventsRun : {true, false}) {
    SCOPED_TRACE(whileEventsRun ? "while events run" : "during the pause");
    StartWith({"aabb"});
    play.RecordsInMemory().RecordScore[Difficulty::Easy] = 0;
    records.scores[1] = 0;
    S().Score = 100;
    fe.boxes.clear();
    fe.textAnswers = {"Ada"};
    bool ticked = false;
    auto tick = [&] {
      if (ticked) return;
      ticked = true;
      RunOut();
      EXPECT_EQ(fe.Kinds(), (Kinds{"message", "input"}));
      EXPECT_EQ(play.RecordsInMemory().RecordScore[Difficulty::Easy], 100);
      EXPECT_EQ(S().Score, 100);
    };
    fe.onLetEventsIn = whileEventsRun ? std::function<void()>(tick) : nullptr;
    fe.onPause = whileEventsRun ? nullptr : std::function<void()>(tick);

    Press(1, 1);
    Press(2, 1);

    ASSERT_TRUE(ticked);
    EXPECT_EQ(S().Score, 150);
    EXPECT_EQ(fe.scoreText, "150");
    EXPECT_EQ(S().Board[1][1], 0);
    EXPECT_EQ(S().Board[2][1], 0);
    EXPECT_EQ(S().TilesLeft, 2);
    EXPECT_EQ(fe.gauge, S().TimeBonus);
    EXPECT_EQ(fe.gaugeColour, kRed);
    ExpectOver();
    EXPECT_EQ(play.RecordsInMemory().RecordScore[Difficulty::Easy], 100);
    EXPECT_EQ(fe.Kinds(), (Kinds{"message", "input"}));
  }
}

// The countdown goes on while the level message is open, and can end the game there.
TEST_F(CountdownTest, TheTimeCanRunOutWhileTheLevelMessageIsOpen) {
  StartWith({"a.a"});
  play.RecordsInMemory().RecordScore[Difficulty::Easy] = 5000;
  fe.onBox = [&] {
    if (fe.boxes.size() == 1) RunOut();
  };

  Press(1, 1);
  Press(3, 1);

  EXPECT_EQ(fe.Texts(), (std::vector<std::string>{"恭喜你，过关了！", kTimeUp}));
  // The level is still completed: the new level's board is dealt, but the game is over.
  EXPECT_EQ(S().Level, 2);
  EXPECT_EQ(S().TilesLeft, 84);
  EXPECT_EQ(fe.levelCaption, "第2关：从上到下");
  EXPECT_EQ(fe.gauge, 0);
  ExpectOver();
}

}  // namespace
}  // namespace tavrel
