// Watching a record's game: its game record played back in the main window at four times the
// pace it was played, its removals' pauses and its countdown too. The window shows the watched
// game as its own; the game under way, paused first, comes back as it was.
#include <algorithm>
#include <vector>

#include "play/play.h"
#include "play/replay.h"

namespace tavrel {

namespace {

constexpr int32_t kWatchSpeed = 4;
// How often the watching looks for Escape while it waits, in milliseconds of the window's time.
constexpr int32_t kLookEvery = 25;
// The last picture of the watched game stays this long, in the game's time, unless Escape.
constexpr int32_t kLastPictureHold = 8000;
// A box of the watched game that the player closed at once still stands a moment.
constexpr int32_t kBoxHold = 1200;

// The game's time before each input: the record holds no clock, only the countdown's ticks, so
// the inputs between two ticks are spread evenly over the tick's three seconds.
std::vector<int32_t> InputDelays(const ParsedRecord& record) {
  // One more than the events: the end of the record stands for the tick that never came.
  std::vector<int32_t> delays(record.events.size() + 1, 0);
  std::vector<size_t> segment;  // the inputs since the last tick
  const auto spread = [&] {
    const int32_t each = Play::kTickMilliseconds / static_cast<int32_t>(segment.size());
    for (size_t i : segment) delays[i] = each;
    segment.clear();
  };
  for (size_t i = 0; i < record.events.size(); ++i) {
    if (!record.events[i].IsInput()) continue;
    segment.push_back(i);
    if (record.events[i].kind == GameEvent::Kind::Tick) spread();
  }
  // After the last tick the game ended, or the record did: the same pace as the tick before.
  if (!segment.empty()) segment.push_back(record.events.size()), spread();
  delays.resize(record.events.size());
  return delays;
}

}  // namespace

// The front end the watched game sees: what it shows goes to the main window as this game's
// own; its countdown, its boxes' answers and its records stay its own.
class Play::Watcher : public FrontEnd, public Replay::Pacer {
 public:
  Watcher(Play& main, FrontEnd& window) : main_(main), window_(window) {}
  void Watch(Replay& replay) { replay_ = &replay; }

  // Waits this long in the game's time, a quarter of it in the window's, looking for Escape.
  bool Wait(int32_t gameMilliseconds) {
    int32_t left = gameMilliseconds / kWatchSpeed;
    do {
      window_.ProcessMessages();
      if (main_.watchStop_) return false;
      const int32_t step = std::min(left, kLookEvery);
      if (step > 0) window_.Pause(step);
      left -= step;
    } while (left > 0);
    return !main_.watchStop_;
  }

  bool BeforeInput(const ParsedRecord& record, size_t index) override {
    if (delays_.size() != record.events.size()) delays_ = InputDelays(record);
    return Wait(delays_[index]);
  }

  // Boxes are read out and stand a moment; the record answers them.
  void ShowMessage(const std::string& text) override { Box(text); }
  bool AskYesNo(const std::string& text) override { return Box(text), false; }
  std::string AskText(const std::string&, const std::string& prompt, const std::string&) override {
    return Box(prompt), std::string();
  }
  void ShowError(const std::string& text) override { Box(text); }
  void OpenAboutWindow() override {}
  void ProcessMessages() override { window_.ProcessMessages(); }
  void Pause(int32_t milliseconds) override { Wait(milliseconds); }

  void PictureChanged(const PixelRect& area) override {
    if (!Shown()) return;
    TakeWatchedBoard();
    window_.PictureChanged(area);
  }
  // The board the cursor stands on came with the picture drawn before it.
  void CursorChanged(const Cursor& cursor) override {
    if (Shown()) window_.CursorChanged(main_.cursor_ = cursor);
  }
  void Announce(const std::string& text) override {
    if (!main_.watchStop_) window_.Announce(text);
  }
  // A watched game keeps no save, so it has nothing to tell of one.
  void Notify(const std::string&) override {}
  const TileFaces& Faces() override { return window_.Faces(); }
  void StatusChanged(const Status& status) override {
    if (!Shown()) return;
    shown_ = status;
    shown_.caption = main_.texts_.Format(TextId::WatchingCaption, {status.caption});
    window_.StatusChanged(shown_);
  }
  // The window's countdown belongs to the game under way; the ranking window and the end of the
  // program are no business of the watched game.
  void StartCountdown() override {}
  void StopCountdown() override {}
  void SetRankingTexts(const RankingTexts&) override {}
  void ShowRankingWindow() override {}
  void CloseMainWindow() override {}

 private:
  // False once the watching stopped: the replay's last steps, which run at once, are not shown.
  bool Shown() const { return !main_.watchStop_ && replay_; }
  // The main game takes the watched game's board, marks and picture, so that what the window
  // draws and what a screen reader reads of its cells are the watched game's.
  void TakeWatchedBoard() {
    const Play& watched = replay_->Game();
    main_.state_ = watched.state_;
    main_.marks_ = watched.marks_;
    main_.canvas_ = watched.canvas_;
  }
  // A box of the watched game is read out, and its first line stands in the level box meanwhile,
  // where a watcher looks.
  void Box(const std::string& text) {
    if (main_.watchStop_) return;
    window_.Announce(text);
    Status boxed = shown_;
    boxed.caption = main_.texts_.Format(TextId::WatchingCaption, {text.substr(0, text.find('\n'))});
    window_.StatusChanged(boxed);
    Wait(kBoxHold);
    if (!main_.watchStop_) window_.StatusChanged(shown_);
  }

  Play& main_;
  FrontEnd& window_;
  Replay* replay_ = nullptr;
  std::vector<int32_t> delays_;
  Status shown_;  // the watched game's status as the window shows it
};

void Play::WatchRecord(int32_t difficulty) {
  if (difficulty < 1 || difficulty > 3) return;
  RunInput([this, difficulty] {
    ProveRecords();
    const Proven& kept = proven_[static_cast<size_t>(difficulty)];
    if (!ProvenCurrent(difficulty) || !kept.proof.watchable) return;
    // The game under way stops under the pause, as when the window is minimised (also a game
    // started under the cover, whose time runs); it stays paused after.
    StopTimeUnderThePause();
    Watch(kept.game);
  });
}

void Play::Watch(const std::string& game) {
  watching_ = true;
  watchStop_ = false;
  const GameState state = state_;
  const Marks marks = marks_;
  const Cursor cursor = cursor_;
  FrontEnd& window = fe_.Inner();
  window.Announce(texts_[TextId::WatchStarted]);
  {
    Watcher watcher(*this, window);
    Replay replay(game, window.Faces(), &watcher, Replay::Pictures::Every, &watcher);
    // The watched game speaks this window's language.
    replay.Game().UseLanguage(texts_.TextLanguage());
    watcher.Watch(replay);
    std::string error;
    // Whatever the replay finds, the watching ends the same way: the kept game proved itself
    // before it was offered.
    replay.Run(error);
    if (!watchStop_) watcher.Wait(kLastPictureHold);
  }
  // The game under way as it was, drawn and shown whole.
  state_ = state;
  marks_ = marks;
  cursor_ = cursor;
  if (drawing_) DrawPictureAtRest();
  window.PictureChanged({0, 0, kBoardWidth, kBoardHeight});
  window.CursorChanged(cursor_);
  shownStatus_ = status_;
  window.StatusChanged(status_);
  window.Announce(texts_[TextId::WatchEnded]);
  watching_ = false;
  watchStop_ = false;
}

}  // namespace tavrel
