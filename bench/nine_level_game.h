// A whole game of nine levels played at the play layer, for the benchmarks of the game record:
// a player who takes the first pair a hint would show, with one tick of the countdown per pair,
// shuffles out of every dead end, and stops when the ninth level is cleared.
#pragma once

#include <string>

#include "bench/play_fixture.h"
#include "game/pair.h"
#include "play/play.h"

namespace tavrel {

struct NineLevelGame {
  explicit NineLevelGame(int32_t difficulty, uint64_t clockStart = 1000)
      : random([now = clockStart]() mutable { return now += 7919; }), play(fe, records, random) {
    play.Open();
    play.UseSavedGames(saves);
    play.Choose(difficulty == 1 ? Command::NEasy : difficulty == 2 ? Command::NNormal : Command::NHard);
  }
  // Takes one pair (shuffling first while there is none); false once the nine levels are done.
  bool TakePair() {
    if (cleared_) return false;
    GameState s = play.State();
    int32_t x1, y1, x2, y2;
    while (!FindPair(s, x1, y1, x2, y2)) {
      play.Choose(Command::NShuffle);
      s = play.State();
    }
    const int32_t level = s.Level;
    play.Tick();
    Press(x1, y1);
    Press(x2, y2);
    if (level == 9 && play.State().Level == 1) cleared_ = true;
    return !cleared_;
  }
  void Press(int32_t x, int32_t y) {
    const GameState& s = play.State();
    play.PressBoard(x * s.CellWidth - s.CellWidth / 2 + s.OriginX, y * s.CellHeight - s.CellHeight / 2 + s.OriginY);
  }
  // The record of the whole game: every level played through.
  const std::string& PlayThrough() {
    while (TakePair()) {
    }
    return play.Record().Text();
  }

  QuietFrontEnd fe;
  NoRecords records;
  MemorySavedGames saves;
  ClockRandom random;
  Play play;

 private:
  bool cleared_ = false;
};

}  // namespace tavrel
