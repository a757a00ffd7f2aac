// The game under way: starting it, its pause, the window minimised, and its levels.

#include "play/play.h"
#include "game/board.h"

namespace tavrel {

void Play::StartGame(Difficulty difficulty) { Begin(NewGame(difficulty)); }

Task<> Play::NewGame(Difficulty difficulty) {
  // Every game its own chain of seeds, from a fresh seed.
  const std::optional<uint32_t> first = random_.BeginGame(std::nullopt);
  co_await StartNumberedGame(difficulty, first ? std::optional<DealNumber>(DealNumber{NumberOf(difficulty), *first}) : std::nullopt);
}

Task<> Play::StartNumberedGame(Difficulty difficulty, std::optional<DealNumber> number, bool practice, int32_t today) {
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
  start.difficulty = NumberOf(difficulty);
  start.winnableOnly = status_.winnableMark;
  start.best = records_.RecordScore[difficulty];
  start.paused = status_.pauseMark;
  start.gaugeColour = status_.gaugeColour;
  start.practice = practice;
  start.today = today;
  record_.Begin(start);
  timeUp_ = false;
  ApplyPreset(state_, NumberOf(difficulty));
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

}  // namespace tavrel
