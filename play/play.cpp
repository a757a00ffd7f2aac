// The game as played: made, its input held back while a removal runs, each command run by its
// handler, and the game brought to rest.

#include <memory>

#include "play/play.h"

namespace tavrel {

Play::Play(FrontEnd& frontEnd, RecordStore& store, RandomSource& random, Sight sight)
    : fe_(frontEnd), store_(store), random_(random), randomDealing_(random), drawing_(sight == Sight::Shown) {
  if (drawing_) canvas_ = Canvas(kBoardWidth, kBoardHeight);
}

void Play::RunInput(std::function<Task<>()> command) {
  // While a record's game is watched, the game under way takes no input: Escape, which stops the
  // watching, is taken before it comes here.
  if (watching_) return;
  if (removing_ > 0) {
    waiting_.push_back(std::move(command));
    return;
  }
  Start(std::move(command));
}

void Play::Start(std::function<Task<>()> command) {
  // The command stays until its step has finished: a step made by a lambda refers to it.
  auto held = std::make_shared<std::function<Task<>()>>(std::move(command));
  waits_.Start((*held)(), [this, held] { InputFinished(); });
}

void Play::InputFinished() {
  if (removing_ == 0 && !waiting_.empty()) {
    auto next = std::move(waiting_.front());
    waiting_.pop_front();
    return Start(std::move(next));
  }
  Settle();
}

void Play::Begin(Task<> step) { waits_.Start(std::move(step), nullptr); }

void Play::Settle() {
  if (removing_ > 0 || waits_.Any()) return;
  if (timeUp_) {
    timeUp_ = false;
    record_.End();
    if (saves_) saves_->Clear();
    return;
  }
  if (!saves_ || !record_.Active() || savedChanges_ == record_.Changes()) return;
  if (!saves_->Write(record_.Text())) {
    // The save made before stays, and this one is tried again at the next rest. The player is
    // told once, until a save reaches its storage again; the game goes on.
    if (!saveFailureTold_) fe_.Notify(texts_[TextId::SaveFailed]);
    saveFailureTold_ = true;
    return;
  }
  saveFailureTold_ = false;
  savedChanges_ = record_.Changes();
}

void Play::Choose(Command command) {
  RunInput([this, command] { return RunCommand(command); });
}

Task<> Play::RunCommand(Command command) {
  if (RecordHolds(command)) {
    GameEvent e;
    e.kind = GameEvent::Kind::Choose, e.command = command;
    RecordInput(e);
  }
  switch (command) {
    case Command::NEasy: co_await NewGame(Difficulty::Easy); break;
    case Command::NNormal: co_await NewGame(Difficulty::Normal); break;
    case Command::NHard: co_await NewGame(Difficulty::Hard); break;
    case Command::NDealNumber: co_await AskDealNumber(); break;
    case Command::NTodaysDeal: co_await StartTodaysDeal(); break;
    case Command::NSequence: ShowRanking(); break;
    case Command::NEliminate: co_await SearchPair(PairSearch::RemovePair); break;
    case Command::NHint: co_await SearchPair(PairSearch::ShowHint); break;
    case Command::NShuffle: ShuffleBoard(); break;
    case Command::NPause: TogglePause(); break;
    case Command::NHelp: co_await ShowHelp(); break;
    case Command::NAbout: co_await AboutWindow(); break;
    case Command::NQuit: fe_.CloseMainWindow(); break;
    case Command::Reset: co_await ResetRecords(); break;
    case Command::NWinnableOnly: ToggleWinnableOnly(); break;
  }
}

}  // namespace tavrel
