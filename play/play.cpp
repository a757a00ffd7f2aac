// Playing: input held back during a removal, starting a game, pausing, the player's presses,
// removals, the level's completion, hints, the automatic removal and shuffles.
#include "play/play.h"

#include <memory>

#include "game/board.h"
#include "game/link.h"
#include "game/pair.h"
#include "game/shift.h"
#include "play/todays_deal.h"
#include "view/board_view.h"

namespace tavrel {

namespace {

constexpr int32_t kAutomaticDelay = 200;  // the automatic removal's own pause, whatever LinkDelay is

// Marks a removal as under way for its whole extent, so that input arriving meanwhile waits.
class RemovalScope {
 public:
  explicit RemovalScope(int& depth) : depth_(depth) { ++depth_; }
  ~RemovalScope() { --depth_; }
  RemovalScope(const RemovalScope&) = delete;
  RemovalScope& operator=(const RemovalScope&) = delete;

 private:
  int& depth_;
};

}  // namespace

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

void Play::RecordEnded(GameEvent::Kind kind) { RecordInput(kind); }

Waits::Wait Play::Message(const std::string& text) {
  return waits_.For([this, text](Waits::Reply reply) { fe_.ShowMessage(text, [reply] { reply({}); }); },
                    [this](const Answer&) { RecordEnded(GameEvent::Kind::Closed); });
}

Waits::Wait Play::Error(const std::string& text) {
  return waits_.For([this, text](Waits::Reply reply) { fe_.ShowError(text, [reply] { reply({}); }); },
                    [this](const Answer&) { RecordEnded(GameEvent::Kind::Closed); });
}

Waits::Wait Play::Question(const std::string& text) {
  return waits_.For([this, text](Waits::Reply reply) { fe_.AskYesNo(text, [reply](bool yes) { reply({yes, {}}); }); },
                    [this](const Answer& a) { RecordEnded(a.yes ? GameEvent::Kind::Yes : GameEvent::Kind::No); });
}

Waits::Wait Play::Typed(const std::string& caption, const std::string& prompt, const std::string& initial) {
  return waits_.For(
      [this, caption, prompt, initial](Waits::Reply reply) {
        fe_.AskText(caption, prompt, initial, [reply](const std::string& text) { reply({false, text}); });
      },
      [this](const Answer& a) {
        GameEvent e;
        e.kind = GameEvent::Kind::Name;
        e.text = a.text;
        RecordInput(e);
      });
}

// The events let in before the link's pause, and the pause: the record keeps one line when both
// are over, after the ticks that ran in either.
Waits::Wait Play::EventsRun() {
  return waits_.For([this](Waits::Reply reply) { fe_.LetEventsIn([reply] { reply({}); }); });
}

Waits::Wait Play::LinkPause(int32_t milliseconds) {
  return waits_.For([this, milliseconds](Waits::Reply reply) { fe_.Pause(milliseconds, [reply] { reply({}); }); },
                    [this](const Answer&) { RecordEnded(GameEvent::Kind::Processed); });
}

Waits::Wait Play::AboutWindow() {
  return waits_.For([this](Waits::Reply reply) { fe_.OpenAboutWindow([reply] { reply({}); }); },
                    [this](const Answer&) { RecordEnded(GameEvent::Kind::Closed); });
}

Waits::Wait Play::WindowPause(FrontEnd& window, int32_t milliseconds) {
  return waits_.For([&window, milliseconds](Waits::Reply reply) { window.Pause(milliseconds, [reply] { reply({}); }); });
}

void Play::RecordInput(GameEvent::Kind kind) {
  GameEvent e;
  e.kind = kind;
  record_.Add(e);
}

void Play::RecordDealt(GameEvent::Kind kind, const Dealt& dealt) {
  GameEvent e;
  e.kind = kind;
  e.seeds = dealt.seeds;
  e.unproven = !dealt.proven;
  if (!dealt.seeds.empty()) lastSeed_ = dealt.seeds.back();
  record_.Add(e);
}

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

void Play::PressBoard(int32_t X, int32_t Y) {
  RunInput([this, X, Y]() -> Task<> {
    GameEvent e;
    e.kind = GameEvent::Kind::Press, e.x = X, e.y = Y;
    RecordInput(e);
    co_await PressAt(X, Y);
  });
}

Task<> Play::PressAt(int32_t X, int32_t Y) {
  // The cover takes the presses while paused, and the board takes none once the time is up; a
  // press that waited for a removal is judged by the board as it is now.
  if (!status_.boardInput || status_.pauseMark) co_return;
  if (InTileBlock(X, Y)) {
    Cursor moved = cursor_;
    moved.x = X, moved.y = Y;
    PixelToCell(state_, moved.x, moved.y);
    SetCursor(moved);
  }
  co_await PressTile(X, Y);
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
    case Command::NEasy: co_await NewGame(1); break;
    case Command::NNormal: co_await NewGame(2); break;
    case Command::NHard: co_await NewGame(3); break;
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

void Play::WindowMinimised() {
  RunInput([this]() -> Task<> {
    StopTimeUnderThePause();
    co_return;
  });
}

void Play::StopTimeUnderThePause() {
  // Without running time (no game yet, the time up, paused) nothing changes. A game started
  // under the cover keeps its mark and cover, and its time stops with them.
  if (!countdownRunning_) return;
  RecordInput(GameEvent::Kind::Minimise);
  status_.pauseMark = true;
  ShowStatus();
  StopCountdown();
  status_.cover = true;
  ShowStatus();
}

void Play::StartCountdown() {
  // A running countdown is not restarted: its ticks go on at their old pace.
  if (countdownRunning_) return;
  countdownRunning_ = true;
  fe_.StartCountdown();
}

void Play::StopCountdown() {
  if (!countdownRunning_) return;
  countdownRunning_ = false;
  fe_.StopCountdown();
}

void Play::ShowStatus() {
  if (status_ == shownStatus_) return;
  shownStatus_ = status_;
  fe_.StatusChanged(status_);
}

void Play::SetGaugeValue(int32_t value) {
  status_.gaugeValue = value < 0 ? 0 : value > 100 ? 100 : value;
  ShowStatus();
}

void Play::SetScoreText() {
  status_.scoreText = std::to_string(state_.Score);
  ShowStatus();
}

void Play::Mark(int32_t x, int32_t y, int32_t mode) {
  if (drawing_) MarkCell(canvas_, state_, x, y, mode);
}

void Play::Link(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (drawing_) DrawLink(canvas_, state_, x1, y1, x2, y2);
}

void Play::DrawPictures(bool on) {
  if (on && !drawing_) DrawPictureAtRest();
  drawing_ = on;
}

void Play::DrawPictureAtRest() {
  if (canvas_.Width() == 0) canvas_ = Canvas(kBoardWidth, kBoardHeight);
  // The picture at rest is the board with the marks that stand on it: each mark inverts its
  // cell, so the order they were drawn in does not matter. They are the marks drawn since the
  // last repaint, which are not always the selection's: F6 and F8 paint over the mark of a
  // selection that stays pending, and pressing that tile again then draws its mark.
  DrawBoard(canvas_, state_, fe_.Faces());
  for (int32_t x = 0; x <= 40; ++x)
    for (int32_t y = 0; y <= 30; ++y) {
      const size_t i = static_cast<size_t>(x), j = static_cast<size_t>(y);
      if (marks_.selection[i][j]) MarkCell(canvas_, state_, x, y, 1);
      if (marks_.hint[i][j]) MarkCell(canvas_, state_, x, y, 2);
    }
}

void Play::RepaintBoard() {
  if (drawing_) DrawBoard(canvas_, state_, fe_.Faces());
  marks_ = {};
  fe_.PictureChanged({0, 0, kBoardWidth, kBoardHeight});
}

// The level box: the level's number and the name of how its tiles move.
std::string Play::LevelCaption() const {
  static_assert(static_cast<int>(TextId::LevelRule9) - static_cast<int>(TextId::LevelRule1) == 8,
                "the nine rules' names stand in level order");
  const int32_t level = state_.Level;
  const std::string rule =
      level >= 1 && level <= 9 ? texts_[static_cast<TextId>(static_cast<int>(TextId::LevelRule1) + level - 1)] : "";
  return texts_.Format(TextId::LevelCaption, {std::to_string(level), rule});
}

Task<> Play::ShowHelp() { co_await Message(texts_[TextId::Help]); }

void Play::StartRecordedGame(const GameStart& start) {
  status_.winnableMark = start.winnableOnly;
  status_.pauseMark = status_.cover = start.paused;
  status_.gaugeColour = start.gaugeColour;
  records_.RecordScore[start.difficulty] = start.best;
  if (start.number) random_.BeginGame(start.number->seed);
  Begin(StartNumberedGame(start.difficulty, start.number, start.practice, start.today));
}

Task<> Play::AskDealNumber() {
  const std::string shown = number_ ? DealNumberText(*number_) : "";
  const std::string prompt =
      number_ ? texts_.Format(TextId::DealNumberPrompt, {shown}) : texts_[TextId::DealNumberPromptNone];
  const std::string typed = (co_await Typed(texts_[TextId::DealNumberCaption], prompt, shown)).text;
  if (typed.empty()) co_return;  // Cancel
  co_await StartTypedNumber(typed);
}

void Play::PlayDealNumber(const std::string& typed) {
  RunInput([this, typed] { return StartTypedNumber(typed); });
}

Task<> Play::StartTypedNumber(std::string typed) {
  const std::optional<DealNumber> number = ReadDealNumber(typed);
  if (!number) {
    // What was typed, as far as a box shows it well: one line, not the whole 255 characters.
    std::string quoted = typed.substr(0, 40);
    for (char& c : quoted)
      if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    // (The text is made before the box: a braced list inside an awaited call trips GCC 12.)
    const std::string text = texts_.Format(TextId::BadDealNumber, {quoted});
    co_await Error(text);
    co_return;
  }
  // The number's chain of seeds, from the seed it names: the same deals as the game it came from.
  const std::optional<uint32_t> first = random_.BeginGame(number->seed);
  co_await StartNumberedGame(number->difficulty, first ? std::optional<DealNumber>(*number) : std::nullopt, true);
}

void Play::StartGame(int32_t difficulty) { Begin(NewGame(difficulty)); }

Task<> Play::NewGame(int32_t difficulty) {
  // Every game its own chain of seeds, from a fresh seed.
  const std::optional<uint32_t> first = random_.BeginGame(std::nullopt);
  co_await StartNumberedGame(difficulty, first ? std::optional<DealNumber>(DealNumber{difficulty, *first}) : std::nullopt);
}

Task<> Play::StartTodaysDeal() {
  const int32_t d = state_.Difficulty >= 1 && state_.Difficulty <= 3 ? state_.Difficulty : 1;
  const int32_t date = calendar_->TodayUtc();
  auto& found = todaysDeals_[static_cast<size_t>(d)];
  if (found.first != date) found = {date, TodaysDeal(date, d)};
  const std::optional<uint32_t> first = random_.BeginGame(found.second.seed);
  co_await StartNumberedGame(d, first ? std::optional<DealNumber>(found.second) : std::nullopt, false, date);
}

Task<> Play::StartNumberedGame(int32_t difficulty, std::optional<DealNumber> number, bool practice, int32_t today) {
  number_ = number;
  practice_ = practice;
  today_ = today;
  status_.dealNumber = number ? DealNumberText(*number) : "";
  // A pause the player chose stays over the new game, whose time runs under it. The pause that a
  // resumed game came back under is no choice of theirs: the new game is shown at once.
  if (pausedByResume_) {
    pausedByResume_ = false;
    status_.pauseMark = status_.cover = false;
  }
  // What the new game takes over from before it starts its record: replayed, it starts the same.
  GameStart start;
  start.number = number;
  start.difficulty = difficulty;
  start.winnableOnly = status_.winnableMark;
  start.best = difficulty >= 1 && difficulty <= 3 ? records_.RecordScore[difficulty] : 0;
  start.paused = status_.pauseMark;
  start.gaugeColour = status_.gaugeColour;
  start.practice = practice;
  start.today = today;
  record_.Begin(start);
  timeUp_ = false;
  ApplyPreset(state_, difficulty);
  // The caption, the board's input, the gauge and the score change together: the front end is
  // handed them at once.
  status_.caption = LevelCaption();
  state_.ClickCount = 0;
  status_.boardInput = true;
  StartCountdown();
  status_.gaugeShown = true;
  status_.scoreShown = true;
  status_.scoreText = std::to_string(state_.Score);
  status_.gaugeValue = 100;
  ShowStatus();
  co_await Deal();
  RepaintBoard();
  // A new game's cursor waits at the first cell until the keyboard is used.
  SetCursor(Cursor{});
  fe_.Announce(LevelCaption());
}

void Play::TogglePause() {
  pausedByResume_ = false;
  status_.pauseMark = !status_.pauseMark;
  ShowStatus();
  if (status_.pauseMark) {
    StopCountdown();
    status_.cover = true;
  } else {
    StartCountdown();
    status_.cover = false;
  }
  ShowStatus();
}

void Play::ShuffleBoard() {
  RecordDealt(GameEvent::Kind::Shuffle, dealing_->Shuffle(state_));
  RepaintBoard();
}

void Play::PressTileNow(int32_t X, int32_t Y) { Begin(PressTile(X, Y)); }

Task<> Play::PressTile(int32_t X, int32_t Y) {
  GameState& s = state_;
  if (!InTileBlock(X, Y)) co_return;
  int32_t x = X, y = Y;
  PixelToCell(s, x, y);
  if (s.Board[x][y] == 0) co_return;

  ++s.ClickCount;
  if (s.ClickCount == 1) {
    MarkSelection(x, y);
    s.FirstX = x;
    s.FirstY = y;
    fe_.PictureChanged(CellBounds(s, x, y));
    co_return;
  }

  // The tile just pressed goes first, the selected one second, for the link and its line.
  if (FindLink(s, x, y, s.FirstX, s.FirstY)) {
    RemovalScope removing(removing_);
    const int32_t code = s.Board[x][y];
    MarkSelection(x, y);
    Link(x, y, s.FirstX, s.FirstY);
    s.Board[x][y] = 0;
    s.Board[s.FirstX][s.FirstY] = 0;
    fe_.PictureChanged(LinkBounds(s, x, y, s.FirstX, s.FirstY));
    co_await EventsRun();
    co_await LinkPause(s.LinkDelay);
    SetGaugeValue(status_.gaugeValue + s.TimeBonus);
    s.Score += s.PairPoints;
    SetScoreText();
    ShiftTiles(s);
    RepaintBoard();
    AnnounceRemoval(code);
    s.TilesLeft -= 2;
    co_await SearchPair(PairSearch::CheckForMove);
    if (!s.HasMove && s.TilesLeft != 0) fe_.Announce(texts_[TextId::DeadEnd]);
    if (!s.HasMove && s.TilesLeft != 0 && (co_await Question(texts_[TextId::ShuffleQuestion])).yes) {
      for (int i = 0; i < 3; ++i) ShuffleBoard();
      co_await ShuffleUntilWinnable();
    }
    if (s.TilesLeft == 0) co_await NextLevel();
  } else {
    MarkSelection(s.FirstX, s.FirstY);
    fe_.PictureChanged(CellBounds(s, s.FirstX, s.FirstY));
  }
  s.ClickCount = 0;
}

void Play::CompleteLevel() { Begin(NextLevel()); }

Task<> Play::NextLevel() {
  GameState& s = state_;
  SetGaugeValue(100);
  if (s.Level == 9) {
    s.Level = 1;
    co_await Message(texts_[TextId::AllLevelsDone]);
  } else {
    ++s.Level;
    co_await Message(texts_[TextId::LevelDone]);
  }
  s.TilesLeft = s.Cols * s.Rows;
  status_.caption = LevelCaption();
  ShowStatus();
  fe_.Announce(LevelCaption());
  co_await Deal();
  RepaintBoard();
}

Task<> Play::SearchPair(PairSearch mode) {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  const bool found = FindPair(state_, x1, y1, x2, y2);
  switch (mode) {
    case PairSearch::RemovePair:
      if (found) {
        co_await RemoveAutomatically(x1, y1, x2, y2);
      } else {
        co_await Message(texts_[TextId::NoPair]);
        for (int i = 0; i < 3; ++i) ShuffleBoard();
        co_await ShuffleUntilWinnable();
      }
      break;
    case PairSearch::CheckForMove:
      state_.HasMove = found;
      break;
    case PairSearch::ShowHint:
      if (found) {
        MarkHint(x1, y1);
        MarkHint(x2, y2);
        fe_.PictureChanged(CellBounds(state_, x1, y1));
        fe_.PictureChanged(CellBounds(state_, x2, y2));
      } else {
        co_await Message(texts_[TextId::NoPair]);
      }
      break;
  }
}

Task<> Play::RemoveAutomatically(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  GameState& s = state_;
  RemovalScope removing(removing_);
  const int32_t code = s.Board[x1][y1];
  MarkHint(x1, y1);
  MarkHint(x2, y2);
  s.Board[x1][y1] = 0;
  s.Board[x2][y2] = 0;
  Link(x1, y1, x2, y2);
  fe_.PictureChanged(LinkBounds(s, x1, y1, x2, y2));
  co_await EventsRun();
  co_await LinkPause(kAutomaticDelay);
  s.TilesLeft -= 2;
  SetGaugeValue(status_.gaugeValue + 1);
  ShiftTiles(s);
  RepaintBoard();
  AnnounceRemoval(code);
  if (s.TilesLeft == 0) co_await NextLevel();
}

}  // namespace tavrel
