// Minimising the main window: running time stops under the pause until the player resumes.
#include "tests/play/play_fixture.h"

namespace tavrel {
namespace {

using MinimiseTest = PlayTest;

// One starting state and its expected outcome: `before` drives a fresh Play into the state, and
// `paused` is compared with the game, the mark and the cover alike.
struct MinimiseCase {
  const char* name;
  std::function<void(Play&)> before;  // the state the window is minimised in
  bool paused;                         // afterwards: the mark and the cover with it
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name when a case fails;
// the std::function member has no readable form.
void PrintTo(const MinimiseCase& c, std::ostream* os) { *os << c.name; }

class MinimiseStateTest : public PlayTest, public ::testing::WithParamInterface<MinimiseCase> {};

TEST_P(MinimiseStateTest, OnlyRunningTimeIsStoppedAndAPauseIsNeverUndone) {
  GetParam().before(play);
  // Read after `before` has run, because the setup itself may start the countdown, move the gauge
  // or open a box.
  const int32_t gauge = play.GaugeValue();
  const int starts = fe.countdownStarts;
  const size_t boxes = fe.boxes.size();

  play.WindowMinimised();

  EXPECT_EQ(play.Paused(), GetParam().paused);
  EXPECT_EQ(fe.pauseMark, GetParam().paused);
  EXPECT_EQ(fe.cover, GetParam().paused);
  EXPECT_FALSE(fe.countdown);
  EXPECT_FALSE(play.CountdownRunning());
  // An equal count shows the countdown was not started again, which a plain pause toggle would do
  // in the AlreadyPaused row.
  EXPECT_EQ(fe.countdownStarts, starts);
  EXPECT_EQ(play.GaugeValue(), gauge);
  EXPECT_EQ(fe.boxes.size(), boxes);
}

INSTANTIATE_TEST_SUITE_P(
    Minimise, MinimiseStateTest,
    ::testing::Values(
        MinimiseCase{"ARunningGame", [](Play& p) { p.Choose(Command::NEasy); }, true},
        MinimiseCase{"BeforeTheFirstGame", [](Play&) {}, false},
        MinimiseCase{"AfterTheTimeIsUp",
                     [](Play& p) {
                       // The single tick uses up the last point, so the time has already ended and
                       // there is nothing left to pause.
                       p.Choose(Command::NEasy);
                       p.SetGaugeValue(1);
                       p.Tick();
                     },
                     false},
        MinimiseCase{"AlreadyPaused",
                     [](Play& p) {
                       p.Choose(Command::NEasy);
                       p.Choose(Command::NPause);
                     },
                     true},
        MinimiseCase{"AGameStartedUnderTheCover",
                     [](Play& p) {
                       p.Choose(Command::NEasy);
                       p.Choose(Command::NPause);
                       p.Choose(Command::NNormal);
                     },
                     true},
        MinimiseCase{"TheTimeRunningBeforeTheFirstGame",
                     [](Play& p) {
                       // The first command pauses and the second resumes, so time runs without a
                       // game; that is why this row ends paused and BeforeTheFirstGame does not.
                       p.Choose(Command::NPause);
                       p.Choose(Command::NPause);
                     },
                     true}),
    [](const ::testing::TestParamInfo<MinimiseCase>& info) { return std::string(info.param.name); });

TEST_F(MinimiseTest, TheGameStaysPausedUntilThePlayerResumesAndGoesOnFromThere) {
  StartWith({"ab", "ba"});
  play.SetGaugeValue(70);
  play.WindowMinimised();

  // The cover takes the presses; the restored window changes nothing by itself.
  const Pixels before = Snapshot(Picture());
  Press(1, 1);
  EXPECT_EQ(S().ClickCount, 0);
  EXPECT_TRUE(SamePixels(Picture(), before));

  play.Choose(Command::NPause);
  EXPECT_FALSE(play.Paused());
  EXPECT_FALSE(fe.pauseMark);
  EXPECT_FALSE(fe.cover);
  EXPECT_TRUE(fe.countdown);
  EXPECT_EQ(fe.gauge, 70);
  // The same press that did nothing under the cover now selects the tile.
  Press(1, 1);
  EXPECT_EQ(S().ClickCount, 1);
}

// A minimise during a removal waits, as the player's commands do, and pauses once it is over.
TEST_F(MinimiseTest, AMinimiseDuringARemovalPausesWhenTheRemovalIsOver) {
  // With the a's gone, b and c remain, so the removal does not complete the level.
  StartWith({"aa", "bc"});
  bool countdownDuringPause = false;
  // Runs inside the link's pause, in the middle of the removal: the minimise is only queued, so
  // the countdown must still be on and the game not yet paused.
  fe.onPause = [&] {
    play.WindowMinimised();
    countdownDuringPause = fe.countdown;
    EXPECT_FALSE(play.Paused());
  };
  Press(1, 1);
  Press(2, 1);
  EXPECT_TRUE(countdownDuringPause);
  EXPECT_EQ(S().Board[1][1], 0);
  // The pair's 50 points show that the removal was finished, not dropped, before the pause took
  // hold.
  EXPECT_EQ(S().Score, 50);
  EXPECT_TRUE(play.Paused());
  EXPECT_TRUE(fe.pauseMark);
  EXPECT_TRUE(fe.cover);
  EXPECT_FALSE(fe.countdown);
}

}  // namespace
}  // namespace tavrel
