// Winnable boards only: deals and the shuffles after a dead end go on until the solver
// proves the board winnable, within a bound that keeps the wait short; a board left unproven
// is told to the player.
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

namespace {

// A board the solver could not prove winnable within the bound is the player's to know of:
// said to a screen reader, and shown.
void TellUnproven(FrontEnd& fe, const char* text) {
  fe.Announce(text);
  fe.ShowMessage(text);
}

}  // namespace

void Play::Deal() {
  // With the entry off, one DealBoard and nothing else: every draw stays as it always was.
  if (!status_.winnableMark) {
    DealBoard(state_, random_);
    return;
  }
  if (!DealWinnable(state_, random_)) {
    RepaintBoard();  // the box stands over the board it speaks of
    TellUnproven(fe_, Text(TextId::Unproven));
  }
}

void Play::ShuffleUntilWinnable() {
  if (!status_.winnableMark) return;
  const Grid before = state_.Board;
  const bool proven = ShuffleWinnable(state_, random_);
  if (state_.Board != before) RepaintBoard();
  if (!proven) TellUnproven(fe_, Text(TextId::Unproven));
}

}  // namespace tavrel
