// Play tests: the program killed at any moment. The save it leaves, resumed in a fresh game, shows
// the picture, the status and the cursor that were left at the last rest, whatever input came
// before: a selection that a repaint covered stays unseen, hint marks stay as they were.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "game/pair.h"
#include "tests/play/board_pictures.h"
#include "tests/play/recorded_session.h"

namespace tavrel {
namespace {

// What the window showed when the game last came to rest, as a resumed game shows it: paused.
struct Left {
  Pixels picture;
  Status status;
  Cursor cursor;
};

Left WhatIsLeft(const Play& play) {
  Left left{Snapshot(play.Picture()), play.CurrentStatus(), play.KeyboardCursor()};
  left.status.pauseMark = left.status.cover = true;
  return left;
}

::testing::AssertionResult ResumesTo(const std::string& saved, const Left& left) {
  Session next;
  next.saves.saved = saved;
  if (!next.play.ResumeSavedGame())
    return ::testing::AssertionFailure() << "not resumed: " << next.saves.reports.back();
  const Pixels picture = Snapshot(next.play.Picture());
  size_t differing = 0;
  for (size_t i = 0; i < picture.size(); ++i) differing += picture[i] != left.picture[i];
  if (differing > 0) return ::testing::AssertionFailure() << differing << " pixels of the picture differ";
  if (next.play.CurrentStatus() != left.status) return ::testing::AssertionFailure() << "the status differs";
  if (!(next.play.KeyboardCursor() == left.cursor && next.fe.cursor == left.cursor))
    return ::testing::AssertionFailure() << "the cursor differs";
  return ::testing::AssertionSuccess();
}

// A player who mixes every kind of input the game takes, also while a box is open and while a
// removal lets input in, drawn from a seeded generator: every run plays the same games. Each
// kind of step, and each situation the resume has to get right, is counted.
class MixedPlayer {
 public:
  explicit MixedPlayer(Session& g, uint32_t seed) : g_(g), pick_(seed) {
    g_.fe.onBox = [this] { InsideABox(); };
    g_.fe.onLetEventsIn = [this] { InsideARemoval(); };
  }

  void Step() {
    Play& play = g_.play;
    const GameState& s = play.State();
    if (!play.GameUnderWay() || Draw(400) == 0) {
      ++seen["new game"];
      return play.Choose(kNewGames[Draw(3)]);
    }
    // Paused, the player mostly goes on: presses under the cover do nothing.
    if (play.Paused() && Draw(3) > 0) {
      ++seen["F9"];
      return play.Choose(Command::NPause);
    }
    const bool selected = s.ClickCount == 1;
    // A selection whose mark a repaint covered: a press on it draws a mark with nothing selected.
    if (!selected) covered_ = false;
    const int32_t roll = Draw(20);
    if (roll < 8 || (roll == 8 && !selected)) return PressPair();
    switch (roll) {
      case 8:
        ++seen[covered_ ? "press the covered selected tile" : "press the selected tile"];
        return PressCell(s.FirstX, s.FirstY);
      case 9:
        ++seen["press anywhere"];
        return PressAnyCell();
      case 10:
        ++seen[selected ? "F6 over a selection" : "F6"];
        covered_ = selected;
        return play.Choose(Command::NEliminate);
      case 11:
        ++seen["F7"];
        return play.Choose(Command::NHint);
      case 12:
        ++seen[selected ? "F8 over a selection" : "F8"];
        covered_ = selected;
        return play.Choose(Command::NShuffle);
      case 13:
      case 14:
        ++seen["cursor key"];
        return play.MoveCursor(static_cast<CursorMove>(Draw(8)));
      case 15:
        ++seen["Space"];
        return play.PressCursor();
      case 16:
        ++seen["Escape"];
        return play.CancelSelection();
      case 17:
        ++seen["F9"];
        return play.Choose(Command::NPause);
      case 18:
        ++seen["minimised"];
        return play.WindowMinimised();
      default:
        if (!play.CountdownRunning()) return;
        ++seen["tick"];
        return play.Tick();
    }
  }

  // Kills at every rest and inside every box and removal: the save is the last rest's.
  void CheckEveryKill(int steps) {
    for (int i = 0; i < steps; ++i) {
      Step();
      ASSERT_FALSE(g_.play.Removing());
      if (!g_.play.GameUnderWay()) continue;
      ASSERT_TRUE(g_.saves.saved.has_value());
      ASSERT_EQ(*g_.saves.saved, g_.play.Record().Text()) << "saved at rest";
      left_ = WhatIsLeft(g_.play);
      EXPECT_TRUE(ResumesTo(*g_.saves.saved, left_)) << "after step " << i << ":\n" << Tail(*g_.saves.saved);
      ++seen["kill at rest"];
      if (HasFailure()) return;
    }
  }

  std::map<std::string, int> seen;

 private:
  static constexpr Command kNewGames[] = {Command::NEasy, Command::NNormal, Command::NHard};

  // The engine's numbers are the same with every standard library; a distribution's are not.
  int32_t Draw(int32_t n) { return static_cast<int32_t>(pick_() % static_cast<uint32_t>(n)); }
  static bool HasFailure() { return ::testing::Test::HasFailure(); }

  void PressCell(int32_t x, int32_t y) { g_.PressCell(x, y); }
  // Drawn one after the other: the order in which a call's arguments are worked out differs
  // between compilers, and so would the games.
  void PressAnyCell() {
    const int32_t x = 1 + Draw(g_.play.State().Cols);
    const int32_t y = 1 + Draw(g_.play.State().Rows);
    PressCell(x, y);
  }
  // The first tile of a pair that links, or the second once the first is selected.
  void PressPair() {
    GameState s = g_.play.State();
    if (s.ClickCount == 1 && partner_.x > 0 && s.FirstX == first_.x && s.FirstY == first_.y) {
      ++seen[covered_ ? "press after a covered selection" : "second tile"];
      return PressCell(partner_.x, partner_.y);
    }
    int32_t x1, y1, x2, y2;
    // At a dead end the player shuffles, or asks F6, which says so and shuffles.
    if (!FindPair(s, x1, y1, x2, y2)) {
      const bool eliminate = Draw(2) == 0;
      ++seen[eliminate ? "F6 at a dead end" : "F8 at a dead end"];
      return g_.play.Choose(eliminate ? Command::NEliminate : Command::NShuffle);
    }
    ++seen["first tile"];
    first_ = {x1, y1}, partner_ = {x2, y2};
    PressCell(x1, y1);
  }

  void InsideABox() {
    const std::string text = g_.fe.boxes.back().text;
    if (text == g_.play.Text(TextId::ShuffleQuestion)) {
      const bool yes = shuffleNext_ = !shuffleNext_;  // Yes and No by turns
      ++seen[yes ? "dead end: shuffled" : "dead end: not shuffled"];
      g_.fe.yesAnswers.push_back(yes);
    } else if (text == g_.play.Text(TextId::LevelDone) || text == g_.play.Text(TextId::AllLevelsDone)) {
      ++seen["level done"];
    } else if (text == g_.play.Text(TextId::NoPair)) {
      ++seen["no pair"];
    }
    ++seen["kill inside a box"];
    KillHere();
    // The countdown ticks on while a box is open.
    if (g_.play.CountdownRunning() && Draw(4) == 0) {
      ++seen["tick inside a box"];
      g_.play.Tick();
    }
  }

  void InsideARemoval() {
    ++seen["kill inside a removal"];
    KillHere();
    // Input that comes meanwhile waits until the removal is over.
    switch (Draw(6)) {
      case 0:
        ++seen["press inside a removal"];
        return PressAnyCell();
      case 1:
        ++seen["F6 inside a removal"];
        return g_.play.Choose(Command::NEliminate);
      case 2:
        if (!g_.play.CountdownRunning()) return;
        ++seen["tick inside a removal"];
        return g_.play.Tick();
    }
  }

  void KillHere() {
    if (g_.saves.saved && !HasFailure()) {
      EXPECT_TRUE(ResumesTo(*g_.saves.saved, left_)) << Tail(*g_.saves.saved);
    }
  }

  static std::string Tail(const std::string& record) {
    size_t at = record.size();
    for (int lines = 0; lines < 12 && at > 0; ++lines) at = record.rfind('\n', at - 2) + 1;
    return record.substr(at);
  }

  Session& g_;
  std::mt19937 pick_;
  Left left_;
  struct Cell {
    int32_t x = 0, y = 0;
  } first_, partner_;
  bool covered_ = false;
  bool shuffleNext_ = false;
};

TEST(Kill, AtAnyMomentResumesThePictureStatusAndCursorLeftAtTheLastRest) {
  Session g;
  MixedPlayer player(g, 3);
  player.CheckEveryKill(2500);
  for (const char* kind : {"new game",
                           "first tile",
                           "second tile",
                           "press after a covered selection",
                           "press anywhere",
                           "press the selected tile",
                           "press the covered selected tile",
                           "F6",
                           "F6 over a selection",
                           "F7",
                           "F8",
                           "F8 over a selection",
                           "cursor key",
                           "Space",
                           "Escape",
                           "F9",
                           "minimised",
                           "tick",
                           "dead end: shuffled",
                           "dead end: not shuffled",
                           "level done",
                           "no pair",
                           "kill at rest",
                           "kill inside a box",
                           "tick inside a box",
                           "kill inside a removal",
                           "press inside a removal",
                           "F6 inside a removal",
                           "tick inside a removal"})
    EXPECT_GT(player.seen[kind], 0) << kind << " never came up: another seed of the player may bring it";
}

}  // namespace
}  // namespace tavrel
