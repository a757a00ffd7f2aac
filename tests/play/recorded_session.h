// A game as a front end starts it, with a clock that deals the same boards on every run, a saved
// game in memory and a player who takes the pairs a hint would show.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "game/pair.h"
#include "game/random.h"
#include "play/play.h"
#include "play/saved_games.h"
#include "play/settings.h"
#include "tests/play/scripted_front_end.h"

namespace tavrel {

// A clock that moves on by a fixed step at every reading: the same deals on every run.
inline ClockRandom::Clock SteppingClock() {
  return [now = uint64_t{1000}]() mutable { return now += 7919; };
}

// A game as a front end starts it, with a player who takes the pairs the game would hint.
struct Session {
  explicit Session(bool winnableOnly = false) : settings(winnableOnly), random(SteppingClock()), play(fe, records, random) {
    play.UseSettings(settings);
    play.UseSavedGames(saves);
    play.Open();
  }

  void PressCell(int32_t x, int32_t y) {
    const GameState& s = play.State();
    play.PressBoard(x * s.CellWidth - s.CellWidth / 2 + s.OriginX, y * s.CellHeight - s.CellHeight / 2 + s.OriginY);
  }
  // Presses a linkable pair; false on a board without one.
  bool TakePair() {
    GameState s = play.State();
    int32_t x1, y1, x2, y2;
    if (!FindPair(s, x1, y1, x2, y2)) return false;
    PressCell(x1, y1);
    PressCell(x2, y2);
    return true;
  }
  // Plays pairs (shuffling out of dead ends) until the level changes or `pairs` are taken.
  void Play(int pairs, int ticksBetween = 0) {
    for (int i = 0; i < pairs && play.BoardInput(); ++i) {
      for (int t = 0; t < ticksBetween; ++t) play.Tick();
      while (!TakePair()) play.Choose(Command::NShuffle);
    }
  }
  // Where the window's log stood when the recorded game started, for a game that follows another.
  void MarkGameStart() {
    marked = true;
    statuses = fe.statuses.size(), announced = fe.announced.size(), boxes = fe.boxes.size();
    pauses = fe.pauses.size(), changed = fe.changed.size(), messageRuns = fe.messageRuns;
  }
  void ClearLevel() {
    const int32_t level = play.State().Level;
    while (play.State().Level == level && play.BoardInput()) Play(1, 1);
  }

  ScriptedFrontEnd fe;
  MemoryRecordStore records;
  MemorySettings settings;
  MemorySavedGames saves;
  ClockRandom random;
  tavrel::Play play;
  bool marked = false;
  size_t statuses = 0, announced = 0, boxes = 0, pauses = 0, changed = 0;
  int messageRuns = 0;
};

// The elements from `first` on.
template <typename T>
std::vector<T> From(const std::vector<T>& all, size_t first) {
  return std::vector<T>(all.begin() + static_cast<long>(std::min(first, all.size())), all.end());
}

}  // namespace tavrel
