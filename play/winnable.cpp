// Winnable boards only: deals and the shuffles after a dead end go on until the solver
// proves the board winnable, within a bound that keeps the wait short.
#include "game/board.h"
#include "game/solver.h"
#include "play/play.h"

namespace tavrel {

void Play::UseSettings(Settings& settings) {
  settings_ = &settings;
  status_.winnableMark = settings.ReadWinnableOnly();
}

void Play::NWinnableOnlyClick() {
  status_.winnableMark = !status_.winnableMark;
  if (settings_) settings_->WriteWinnableOnly(status_.winnableMark);
  ShowStatus();
}

void Play::Deal() {
  // With the entry off, one DealBoard and nothing else: every draw stays as it always was.
  if (status_.winnableMark) {
    DealWinnable(state_, random_);
  } else {
    DealBoard(state_, random_);
  }
}

void Play::ShuffleUntilWinnable() {
  if (!status_.winnableMark) return;
  const WinnableBound bound;
  bool shuffled = false;
  for (int32_t i = 0; i < bound.attempts && !ProvenWinnable(state_, bound); ++i) {
    ShuffleTiles(state_, random_);
    shuffled = true;
  }
  if (shuffled) RepaintBoard();
}

}  // namespace tavrel
