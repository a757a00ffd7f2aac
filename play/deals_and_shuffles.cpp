// The game's deals and shuffles, drawn by its dealing and kept in its record. With winnable
// boards only, deals and the shuffles after a dead end go on until the solver proves the board
// winnable, within a bound that keeps the wait short; a board left unproven is told to the player.

#include "play/play.h"

namespace tavrel {

void Play::ShuffleBoard() {
  RecordDealt(GameEvent::Kind::Shuffle, dealing_->Shuffle(state_));
  RepaintBoard();
}

// A board the solver could not prove winnable within the bound is the player's to know of:
// said to a screen reader, and shown.
Task<> Play::TellUnproven() {
  fe_.Announce(Text(TextId::Unproven));
  co_await Message(Text(TextId::Unproven));
}

Task<> Play::Deal() {
  // With the entry off, one DealBoard and nothing else: every draw stays as it always was.
  const Dealt dealt = dealing_->Deal(state_, status_.winnableMark);
  RecordDealt(GameEvent::Kind::Deal, dealt);
  if (status_.winnableMark && !dealt.proven) {
    RepaintBoard();  // the box stands over the board it speaks of
    co_await TellUnproven();
  }
}

Task<> Play::ShuffleUntilWinnable() {
  if (!status_.winnableMark) co_return;
  const Grid before = state_.Board;
  const Dealt dealt = dealing_->ShuffleUntilWinnable(state_);
  RecordDealt(GameEvent::Kind::Until, dealt);
  if (state_.Board != before) RepaintBoard();
  if (!dealt.proven) co_await TellUnproven();
}

}  // namespace tavrel
