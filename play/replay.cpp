// Playing a game record back through a fresh game.
#include "play/replay.h"

#include <utility>

namespace tavrel {

using Kind = GameEvent::Kind;

Replay::Replay(std::string text, const TileFaces& faces, FrontEnd* observer, Pictures pictures, Pacer* pacer)
    : text_(std::move(text)),
      faces_(faces),
      observer_(observer),
      pictures_(pictures),
      pacer_(pacer),
      play_(*this, records_, unused_, pictures == Pictures::Every ? Play::Sight::Shown : Play::Sight::OutOfSight) {
  records_.replay = this;
}

bool Replay::Run(std::string& error) {
  if (!ParseGameRecord(text_, record_, error)) return false;
  records_.difficulty = record_.start.difficulty;
  records_.best = record_.start.best;
  records_.today = record_.start.today;
  chain_.Begin(record_.start.number);
  settings_.WriteWinnableOnly(record_.start.winnableOnly);
  play_.UseSettings(settings_);
  play_.UseDealing(*this);
  play_.FormCreate();
  play_.DrawPictures(pictures_ == Pictures::Every);
  play_.StartRecordedGame(record_.start);
  while (!failed_ && next_ < record_.events.size()) {
    const GameEvent& event = record_.events[next_++];
    if (!event.IsInput()) {
      Fail("\"" + LineOf(event) + "\" where the game waits for an input");
      break;
    }
    Deliver(next_ - 1);
  }
  if (pictures_ != Pictures::None) play_.DrawPictures(true);
  // What the game recorded of itself while it replayed is the record again, or the record holds
  // something the game would not have written (an input out of place, a deal it did not make).
  if (!failed_ && play_.Record().Text() != text_) {
    failed_ = true;
    error_ = "the game does not replay to the same record";
  }
  error = error_;
  return !failed_;
}

void Replay::Fail(const std::string& reason) {
  if (failed_) return;
  failed_ = true;
  error_ = "line " + std::to_string(LineNumber()) + ": " + reason;
}

void Replay::Deliver(size_t index) {
  if (pacer_ && !pacer_->BeforeInput(record_, index)) return Fail("stopped");
  const GameEvent& e = record_.events[index];
  switch (e.kind) {
    case Kind::Press: return play_.PressBoard(e.x, e.y);
    case Kind::Cursor: return play_.MoveCursor(e.move);
    case Kind::PressCursor: return play_.PressCursor();
    case Kind::CancelSelection: return play_.CancelSelection();
    case Kind::Choose:
      if (!RecordHolds(e.command)) return Fail("a command a game record never holds");
      return play_.Choose(e.command);
    case Kind::Minimise: return play_.WindowMinimised();
    case Kind::Tick: return play_.Timer1Timer();
    case Kind::Best:
      records_.best = e.number;
      return play_.ReloadRecords();
    case Kind::Resumed: return play_.PauseResumedGame();
    default: return Fail("\"" + LineOf(e) + "\" is not an input");
  }
}

GameEvent Replay::AwaitReturn(Kind kind, Kind other, const char* what) {
  while (!failed_) {
    if (next_ == record_.events.size()) {
      Fail(std::string("the record ends while ") + what + " is open");
      break;
    }
    const GameEvent& e = record_.events[next_++];
    if (e.IsInput()) {
      Deliver(next_ - 1);
      continue;
    }
    if (e.kind == kind || e.kind == other) return e;
    Fail("\"" + LineOf(e) + "\" where " + what + " closes");
  }
  // Once the record has failed, every waiting call comes back at once, as a box closed with
  // Escape would.
  GameEvent closed;
  closed.kind = Kind::Closed;
  return closed;
}

GameEvent Replay::NextOf(Kind kind, const char* what) {
  if (!failed_ && next_ < record_.events.size() && record_.events[next_].kind == kind) return record_.events[next_++];
  if (!failed_ && next_ < record_.events.size()) ++next_;
  Fail(std::string("the game ") + what + " here, the record does not");
  GameEvent none;
  none.kind = kind;
  none.seeds.push_back(0);
  return none;
}

std::optional<GameEvent> Replay::NextIf(Kind kind) {
  if (failed_ || next_ == record_.events.size() || record_.events[next_].kind != kind) return std::nullopt;
  return record_.events[next_++];
}

Dealt Replay::Deal(GameState& s, bool winnableOnly) {
  const GameEvent e = NextOf(Kind::Deal, "deals a new board");
  chain_.Take(e.seeds.front(), winnableOnly);
  DealWithSeed(s, e.seeds.front());
  return {e.seeds, !e.unproven};
}

Dealt Replay::Shuffle(GameState& s) {
  const GameEvent e = NextOf(Kind::Shuffle, "deals a shuffle");
  chain_.Take(e.seeds.front());
  ShuffleWithSeed(s, e.seeds.front());
  return {e.seeds, true};
}

Dealt Replay::ShuffleUntilWinnable(GameState& s) {
  const GameEvent e = NextOf(Kind::Until, "deals shuffles until winnable");
  for (const uint32_t seed : e.seeds) {
    chain_.Take(seed);
    ShuffleWithSeed(s, seed);
  }
  return {e.seeds, !e.unproven};
}

void Replay::ShowMessage(const std::string& text) {
  if (observer_) observer_->ShowMessage(text);
  AwaitReturn(Kind::Closed, Kind::Closed, "a message");
}

bool Replay::AskYesNo(const std::string& text) {
  if (observer_) observer_->AskYesNo(text);
  return AwaitReturn(Kind::Yes, Kind::No, "a question").kind == Kind::Yes;
}

std::string Replay::AskText(const std::string& caption, const std::string& prompt, const std::string& initial) {
  if (observer_) observer_->AskText(caption, prompt, initial);
  return AwaitReturn(Kind::Name, Kind::Name, "the input box").text;
}

void Replay::ShowError(const std::string& text) {
  if (observer_) observer_->ShowError(text);
  AwaitReturn(Kind::Closed, Kind::Closed, "an error box");
}

void Replay::ProcessMessages() {
  if (observer_) observer_->ProcessMessages();
  AwaitReturn(Kind::Processed, Kind::Processed, "a removal");
}

void Replay::OpenAboutWindow() {
  if (observer_) observer_->OpenAboutWindow();
  AwaitReturn(Kind::Closed, Kind::Closed, "the about window");
}

// The rest passes to the observer, when there is one, and waits for nothing.
void Replay::Pause(int32_t milliseconds) {
  if (observer_) observer_->Pause(milliseconds);
}
void Replay::PictureChanged(const PixelRect& area) {
  if (observer_) observer_->PictureChanged(area);
}
void Replay::CursorChanged(const Cursor& cursor) {
  if (observer_) observer_->CursorChanged(cursor);
}
void Replay::Announce(const std::string& text) {
  if (observer_) observer_->Announce(text);
}
void Replay::Notify(const std::string& text) {
  if (observer_) observer_->Notify(text);
}
void Replay::StatusChanged(const Status& status) {
  if (observer_) observer_->StatusChanged(status);
}
void Replay::StartCountdown() {
  if (observer_) observer_->StartCountdown();
}
void Replay::StopCountdown() {
  if (observer_) observer_->StopCountdown();
}
void Replay::SetRankingTexts(const RankingTexts& texts) {
  if (observer_) observer_->SetRankingTexts(texts);
}
void Replay::ShowRankingWindow() {
  if (observer_) observer_->ShowRankingWindow();
}
void Replay::CloseMainWindow() {
  if (observer_) observer_->CloseMainWindow();
}

}  // namespace tavrel
