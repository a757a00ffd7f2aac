// Playing a game record back through a fresh game.
#include "play/replay.h"

#include <algorithm>
#include <string_view>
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
  if (!Begin(error)) return false;
  Advance();
  return Finish(error);
}

void Replay::Start(std::function<void(bool, const std::string&)> finished) {
  std::string error;
  if (!Begin(error)) return finished(false, error);
  finished_ = std::move(finished);
  Advance();
}

bool Replay::Begin(std::string& error) {
  if (!ParseGameRecord(text_, record_, error)) return false;
  records_.difficulty = record_.start.difficulty;
  records_.best = record_.start.best;
  records_.today = record_.start.today;
  chain_.Begin(record_.start.number);
  settings_.WriteWinnableOnly(record_.start.winnableOnly);
  play_.UseSettings(settings_);
  play_.UseDealing(*this);
  play_.Open();
  play_.DrawPictures(pictures_ == Pictures::Every);
  play_.StartRecordedGame(record_.start);
  return true;
}

void Replay::Advance() {
  if (advancing_) return;  // the pacer called back at once: the loop below goes on
  advancing_ = true;
  while (!failed_ && next_ < record_.events.size()) {
    if (pacer_ && pace_ != Pace::Go) {
      if (pace_ == Pace::Waiting) break;  // until the pacer calls back
      pace_ = Pace::Waiting;
      pacer_->BeforeLine(record_, next_, [this, alive = alive_](bool go) {
        if (!*alive || pace_ != Pace::Waiting) return;
        pace_ = Pace::Go;
        if (!go) Fail("stopped");
        Advance();
      });
      continue;
    }
    pace_ = Pace::Ask;
    if (record_.version == 1) {
      TakeLine(record_.events[next_++]);
    } else {
      TakeLineOfVersion2();
    }
  }
  advancing_ = false;
  const bool over = failed_ || next_ == record_.events.size();
  if (!over || !finished_ || over_) return;
  over_ = true;
  std::string error;
  const bool replayed = Finish(error);
  finished_(replayed, error);
}

void Replay::TakeLine(const GameEvent& e) {
  if (e.IsInput()) return Deliver(e);
  const bool ending = e.kind == Kind::Processed || e.kind == Kind::Closed || e.kind == Kind::Yes || e.kind == Kind::No ||
                      e.kind == Kind::Name;
  if (!ending || awaited_.empty()) return Fail("\"" + LineOf(e) + "\" where the game waits for an input");
  const Awaited awaited = awaited_.back();
  if (e.kind != awaited.kind && e.kind != awaited.other) return Fail("\"" + LineOf(e) + "\" where " + awaited.what + " closes");
  awaited_.pop_back();
  awaited.answer(e);
}

// Version 2 writes no line for the end of a wait that answers nothing (a box, the removal's pause):
// such a wait ends where the record's next line shows it must have. The waits end newest first, as
// the game ends them. An input ends those standing over the one it came inside, and those before
// that one opened; an answer, those standing over the box it answers; a line the game writes of
// itself (a deal, a write), those standing before the step that writes it goes on.
void Replay::TakeLineOfVersion2() {
  const GameEvent& e = record_.events[next_];
  if (e.IsInput()) {
    EndPureWaitsOver(e.inside);
    if (failed_) return;
    const auto inside = std::find_if(awaited_.rbegin(), awaited_.rend(), [](const Awaited& a) { return a.pure; });
    const int32_t newest = inside == awaited_.rend() ? 0 : inside->ordinal;
    if (newest != e.inside) return Fail("\"" + LineOf(e) + "\" inside a wait that is not open");
    return TakeLine(record_.events[next_++]);
  }
  if (e.kind == Kind::Yes || e.kind == Kind::No || e.kind == Kind::Name) {
    EndPureWaitsOver(0);
    if (failed_) return;
    return TakeLine(record_.events[next_++]);
  }
  const size_t line = next_;
  while (!failed_ && next_ == line && !awaited_.empty() && awaited_.back().pure) EndNewestWait();
  if (!failed_ && next_ == line) TakeLine(record_.events[next_++]);
}

void Replay::EndPureWaitsOver(int32_t ordinal) {
  while (!failed_ && !awaited_.empty() && awaited_.back().pure && awaited_.back().ordinal != ordinal) EndNewestWait();
}

void Replay::EndNewestWait() {
  const Awaited awaited = awaited_.back();
  awaited_.pop_back();
  GameEvent ended;
  ended.kind = awaited.kind;
  awaited.answer(ended);
}

// The game's record of itself holds what the version-1 record held, in version 2: the same start
// and the same lines, but for the ends of the waits that answer nothing.
bool Replay::SameAsVersion1() const {
  ParsedRecord replayed;
  std::string error;
  if (!ParseGameRecord(play_.Record().Text(), replayed, error) || !(replayed.start == record_.start)) return false;
  std::vector<std::string> was, is;
  for (const GameEvent& e : record_.events)
    if (!e.IsPureReturn()) was.push_back(LineOf(e));
  for (GameEvent e : replayed.events) {
    e.inside = 0;
    is.push_back(LineOf(e));
  }
  return was == is;
}

// The same start, though the record may hold keys this game does not write, and the same events
// line for line.
bool Replay::SameAsVersion2() const {
  ParsedRecord replayed;
  std::string error;
  const std::string& text = play_.Record().Text();
  if (!ParseGameRecord(text, replayed, error) || !(replayed.start == record_.start)) return false;
  const std::string_view events = "\nevents\n";
  const size_t at = text.find(events), recordAt = text_.find(events);
  return std::string_view(text).substr(at) == std::string_view(text_).substr(recordAt);
}

bool Replay::Finish(std::string& error) {
  // A version-2 record ends at rest, or at a write of the records: the waits that answer nothing
  // have ended, or end now.
  if (record_.version == 2) EndPureWaitsOver(0);
  if (!failed_ && !awaited_.empty()) Fail(std::string("the record ends while ") + awaited_.back().what + " is open");
  if (pictures_ != Pictures::None) play_.DrawPictures(true);
  // What the game recorded of itself while it replayed is the record again, or the record holds
  // something the game would not have written (an input out of place, a deal it did not make).
  const bool same = record_.version == 1 ? SameAsVersion1() : SameAsVersion2();
  if (!failed_ && !same) {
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

void Replay::Deliver(const GameEvent& e) {
  switch (e.kind) {
    case Kind::Press: return play_.PressBoard(e.x, e.y);
    case Kind::Cursor: return play_.MoveCursor(e.move);
    case Kind::PressCursor: return play_.PressCursor();
    case Kind::CancelSelection: return play_.CancelSelection();
    case Kind::Choose:
      if (!RecordHolds(e.command)) return Fail("a command a game record never holds");
      return play_.Choose(e.command);
    case Kind::Minimise: return play_.WindowMinimised();
    case Kind::Tick: return play_.Tick();
    case Kind::Best:
      records_.best = e.number;
      return play_.ReloadRecords();
    case Kind::Resumed: return play_.PauseResumedGame();
    default: return Fail("\"" + LineOf(e) + "\" is not an input");
  }
}

void Replay::Await(Kind kind, Kind other, const char* what, std::function<void(const GameEvent&)> answer) {
  // Once the record has failed, nothing more is taken from it: the game stays where it waits.
  const bool pure = kind == Kind::Processed || kind == Kind::Closed;
  const int32_t ordinal = pure ? ++opened_ : 0;
  if (!failed_) awaited_.push_back(Awaited{kind, other, pure, ordinal, what, std::move(answer)});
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

void Replay::ShowMessage(const std::string& text, Done closed) {
  if (observer_) observer_->ShowMessage(text, [] {});
  Await(Kind::Closed, Kind::Closed, "a message", [closed](const GameEvent&) { closed(); });
}

void Replay::AskYesNo(const std::string& text, YesNo answered) {
  if (observer_) observer_->AskYesNo(text, [](bool) {});
  Await(Kind::Yes, Kind::No, "a question", [answered](const GameEvent& e) { answered(e.kind == Kind::Yes); });
}

void Replay::AskText(const std::string& caption, const std::string& prompt, const std::string& initial, Typed answered) {
  if (observer_) observer_->AskText(caption, prompt, initial, [](const std::string&) {});
  Await(Kind::Name, Kind::Name, "the input box", [answered](const GameEvent& e) { answered(e.text); });
}

void Replay::ShowError(const std::string& text, Done closed) {
  if (observer_) observer_->ShowError(text, [] {});
  Await(Kind::Closed, Kind::Closed, "an error box", [closed](const GameEvent&) { closed(); });
}

// The events let in before a removal's pause come from the record, as inputs taken while they are
// let in. Version 1 has one line for them and the pause, which ends the pause; version 2 names
// them as a wait of their own, as the game counts them.
void Replay::LetEventsIn(Done then) {
  if (observer_) observer_->LetEventsIn([] {});
  if (record_.version == 1) return then();
  Await(Kind::Processed, Kind::Processed, "a removal", [then](const GameEvent&) { then(); });
}

void Replay::Pause(int32_t milliseconds, Done over) {
  if (observer_) observer_->Pause(milliseconds, [] {});
  Await(Kind::Processed, Kind::Processed, "a removal", [over](const GameEvent&) { over(); });
}

void Replay::OpenAboutWindow(Done closed) {
  if (observer_) observer_->OpenAboutWindow([] {});
  Await(Kind::Closed, Kind::Closed, "the about window", [closed](const GameEvent&) { closed(); });
}

// The rest passes to the observer, when there is one, and waits for nothing.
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
