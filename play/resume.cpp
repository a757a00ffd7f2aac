// Resuming the saved game: its record replayed out of sight, then taken over as it stands.
#include <memory>

#include "play/play.h"
#include "play/replay.h"

namespace tavrel {

bool Play::ResumeSavedGame() {
  if (!saves_) return false;
  const std::optional<std::string> saved = saves_->Read();
  if (!saved) return false;
  auto replay = std::make_unique<Replay>(*saved, fe_.Faces(), nullptr, Replay::Pictures::None);
  std::string error;
  bool resumable = replay->Run(error);
  // Only a game under way is saved: one whose record ends with its time up is no save of ours.
  if (resumable && !replay->Game().GameUnderWay()) resumable = false, error = "the game in it is over";
  if (!resumable) {
    saves_->SetAside(error);
    return false;
  }
  // What changed since the save comes into the record as the inputs that change it: the best
  // score stored meanwhile (another copy stored a record), and the winnable-deals choice made
  // meanwhile (another copy changed it).
  const Play& replayed = replay->Game();
  const std::optional<Difficulty> d = replayed.GameDifficulty();
  const bool bestChanged = d && records_.RecordScore[*d] != replayed.records_.RecordScore[*d];
  const bool winnableOnly = status_.winnableMark;
  Adopt(replayed);
  if (bestChanged) {
    GameEvent e;
    e.kind = GameEvent::Kind::Best, e.number = records_.RecordScore[*d];
    RecordInput(e);
  }
  if (status_.winnableMark != winnableOnly) {
    GameEvent e;
    e.kind = GameEvent::Kind::Choose, e.command = Command::NWinnableOnly;
    RecordInput(e);
    status_.winnableMark = winnableOnly;
  }
  // The window is told once: the status with the pause, the whole picture, the cursor.
  PauseResumedGame();
  fe_.PictureChanged({0, 0, kBoardWidth, kBoardHeight});
  fe_.CursorChanged(cursor_);
  return true;
}

void Play::Adopt(const Play& replayed) {
  state_ = replayed.state_;
  marks_ = replayed.marks_;
  // Drawn in the picture's own pixels, which a window may show without a copy of its own: the
  // board as it stands, with its marks.
  DrawPictureAtRest();
  cursor_ = replayed.cursor_;
  // The caption speaks this window's language.
  status_ = replayed.status_;
  status_.caption = LevelCaption();
  // The record is the one saved: it goes on from there.
  record_ = replayed.record_;
  // The game's deals go on along its chain of seeds, after the last one it took.
  number_ = replayed.number_;
  practice_ = replayed.practice_;
  today_ = replayed.today_;
  lastSeed_ = replayed.lastSeed_;
  if (number_) random_.ContinueGame(lastSeed_);
  savedChanges_ = record_.Changes();
  // This window's countdown has not started; the resumed game's pause keeps it so.
  countdownRunning_ = false;
}

void Play::PauseResumedGame() {
  RunInput([this]() -> Task<> {
    RecordInput(GameEvent::Kind::Resumed);
    // Whatever paused the game before the close, the pause it comes back under is the resume's.
    pausedByResume_ = true;
    status_.pauseMark = true;
    status_.cover = true;
    StopCountdown();
    ShowStatus();
    co_return;
  });
}

}  // namespace tavrel
