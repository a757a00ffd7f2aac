// Play tests: the winnable-deals entry. Off, every draw is as it always was; on, new games,
// new levels and the shuffles after a dead end leave a board the solver wins; remembered.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "game/board.h"
#include "game/solver.h"
#include "play/settings.h"
#include "tests/game/test_random.h"
#include "tests/play/play_fixture.h"

namespace tavrel {
namespace {

const Rows kDeadCorner = {"ab", "ba"};  // no pair links; the rest of the board is empty

bool SolverWins(const GameState& s) {
  SolveLimits limits;
  limits.nodes = 2000000;
  const SolveResult r = SolveBoard(s, limits);
  return r.verdict == Verdict::Won;
}

TEST(WinnableOnly, OffByDefaultAndEveryDrawAsWithoutTheEntry) {
  ScriptedFrontEnd fe;
  MemoryRecordStore records;
  ScriptedRandom random;
  Play play(fe, records, random);
  MemorySettings settings;
  play.UseSettings(settings);
  EXPECT_FALSE(play.WinnableOnly());

  play.Choose(Command::NNormal);
  play.State().Level = 6;
  play.CompleteLevel();  // level 7's deal
  LayBoard(play.State(), kDeadCorner);
  const GameState dead = play.State();
  play.Choose(Command::NEliminate);  // no pair: the message and three shuffles

  // The same draws made straight through the rules.
  ScriptedRandom reference;
  GameState s;
  ApplyPreset(s, kNormal);
  DealBoard(s, reference);
  DealBoard(s, reference);
  s = dead;
  for (int i = 0; i < 3; ++i) ShuffleTiles(s, reference);
  EXPECT_EQ(random.calls, reference.calls);
  EXPECT_EQ(play.State().Board, s.Board);
}

class WinnableOnlyOn : public ::testing::Test {
 protected:
  WinnableOnlyOn() : play(fe, records, random) {
    play.UseSettings(settings);
    play.Open();
  }
  ScriptedFrontEnd fe;
  MemoryRecordStore records;
  SeededRandom random{3};
  MemorySettings settings{true};
  Play play;
};

TEST_F(WinnableOnlyOn, NewGamesAndNewLevelsAreDealtWinnable) {
  ASSERT_TRUE(play.WinnableOnly());
  for (Command c : {Command::NEasy, Command::NNormal, Command::NHard}) {
    play.Choose(c);
    const GameState& s = play.State();
    EXPECT_EQ(s.TilesLeft, s.Cols * s.Rows);
    EXPECT_EQ(s.Level, 1);
    EXPECT_TRUE(SolverWins(s));
  }
  // The slowest levels to prove, on the normal board.
  play.Choose(Command::NNormal);
  for (int32_t level : {5, 6, 8}) {
    play.State().Level = level;
    play.CompleteLevel();
    EXPECT_TRUE(SolverWins(play.State())) << "level " << level + 1;
    EXPECT_EQ(play.State().TilesLeft, 104);
  }
  EXPECT_EQ(fe.Kinds(), std::vector<std::string>(3, "message"));  // the level messages only
}

TEST_F(WinnableOnlyOn, TheShufflesAfterADeadEndGoOnUntilTheBoardIsWinnable) {
  play.Choose(Command::NEasy);
  LayBoard(play.State(), kDeadCorner);
  const auto occupied = Occupied(play.State());
  play.Choose(Command::NEliminate);
  EXPECT_EQ(Occupied(play.State()), occupied);
  EXPECT_TRUE(SolverWins(play.State()));
  EXPECT_EQ(Snapshot(play.Picture()), [&] {
    Canvas expected(640, 550);
    DrawBoard(expected, play.State(), fe.faces);
    return Snapshot(expected);
  }());
}

// Two kinds crosswise in the last two columns and rows of the hard board: the shuffle rule
// draws its targets short of the last column and row, so only one of the four cells can be
// a target, and the board stays lost until a shuffle happens to draw it.
const Rows kCrosswiseInTheLastCorner = {
    ".............", ".............", ".............", ".............", ".............",
    ".............", ".............", "............ab", "............ba"};

// The draws keep to the empty first cell for 250 shuffles, past any fixed count of two hundred;
// in the 251st the tile at (14, 8) draws (13, 8), and the board is winnable at last.
TEST(WinnableOnly, ShufflesPastTwoHundredUntilTheCrosswiseCornerIsWinnable) {
  const int deal = 14 * 9 * 2, shuffle = 4 * 2;  // draws of a deal, and of a four-tile shuffle
  std::deque<int32_t> script(static_cast<size_t>(deal + 250 * shuffle + 4), 1);
  script.insert(script.end(), {13, 8});
  ScriptedFrontEnd fe;
  MemoryRecordStore records;
  ScriptedRandom random(script);
  MemorySettings settings;
  Play play(fe, records, random);
  play.UseSettings(settings);
  play.Choose(Command::NHard);  // one DealBoard, the entry still off
  play.Choose(Command::NWinnableOnly);
  LayBoard(play.State(), kCrosswiseInTheLastCorner);
  ASSERT_FALSE(SolverWins(play.State()));
  fe.boxes.clear();
  fe.announced.clear();

  play.Choose(Command::NEliminate);
  EXPECT_TRUE(SolverWins(play.State()));
  EXPECT_EQ(BlockText(play.State())[7], "............ba");  // (14, 8) and (13, 8) traded
  const auto seeds = std::count(random.calls.begin(), random.calls.end(), ScriptedRandom::SeedCall());
  EXPECT_EQ(seeds, 1 + 251);  // the deal, the three shuffles and 248 more
  EXPECT_EQ(fe.Texts(), std::vector<std::string>{play.Text(TextId::NoPair)});
  EXPECT_TRUE(fe.announced.empty());
}

// A random source that always draws the first cell: every shuffle leaves the corner as it is,
// so the bound runs out on a board proven lost, and the player is told, on screen and aloud.
TEST(WinnableOnly, ABoundThatRunsOutIsToldToThePlayer) {
  for (Language language : {Language::Chinese, Language::English}) {
    ScriptedFrontEnd fe;
    MemoryRecordStore records;
    ScriptedRandom random;
    MemorySettings settings{true};
    Play play(fe, records, random);
    play.UseLanguage(language);
    play.UseSettings(settings);
    play.Choose(Command::NHard);
    LayBoard(play.State(), kCrosswiseInTheLastCorner);
    const GameState corner = play.State();
    fe.boxes.clear();
    fe.announced.clear();

    play.Choose(Command::NEliminate);
    EXPECT_EQ(play.State().Board, corner.Board);
    const std::string told = play.Text(TextId::Unproven);
    EXPECT_EQ(told, Texts(language)[TextId::Unproven]);
    EXPECT_EQ(fe.Texts(), (std::vector<std::string>{play.Text(TextId::NoPair), told}));
    EXPECT_EQ(fe.announced, std::vector<std::string>{told});
  }
}

TEST_F(WinnableOnlyOn, TheEntryTogglesAndIsRemembered) {
  play.Choose(Command::NWinnableOnly);
  EXPECT_FALSE(play.WinnableOnly());
  EXPECT_FALSE(settings.ReadWinnableOnly());
  play.Choose(Command::NWinnableOnly);
  EXPECT_TRUE(settings.ReadWinnableOnly());

  // The next start reads it back.
  ScriptedFrontEnd fe2;
  Play next(fe2, records, random);
  next.UseSettings(settings);
  EXPECT_TRUE(next.WinnableOnly());
}

// Chosen while a removal runs, the entry waits with the other input, and its mark follows the
// setting when the choice is taken.
TEST(WinnableOnly, TheMarkFollowsAChoiceThatWaitedForARemoval) {
  ScriptedFrontEnd fe;
  MemoryRecordStore records;
  SeededRandom random;
  MemorySettings settings;
  Play play(fe, records, random);
  play.UseSettings(settings);
  play.Choose(Command::NEasy);
  LayBoard(play.State(), {"aa", "bb"});
  fe.onPause = [&] {
    play.Choose(Command::NWinnableOnly);
    EXPECT_FALSE(fe.winnableMark);
  };
  for (int32_t x : {1, 2}) {
    const Point p = CellCentre(play.State(), x, 1);
    play.PressBoard(p.x, p.y);
  }
  EXPECT_TRUE(play.WinnableOnly());
  EXPECT_TRUE(fe.winnableMark);
}

}  // namespace
}  // namespace tavrel
