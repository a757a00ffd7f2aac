// Watching a record's game: its game record played back in the main window at four times the
// pace it was played, its removals' pauses and its countdown too. The window shows the watched
// game as its own; the game under way, paused first, comes back as it was.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "play/play.h"
#include "play/replay.h"

namespace tavrel {

namespace {

constexpr int32_t kWatchSpeed = 4;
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

// The front end the watched game sees, and the pace of its replay: what it shows goes to the main
// window as this game's own; its countdown, its boxes' answers and its records stay its own.
class Play::Watcher : public FrontEnd, public Replay::Pacer {
 public:
  Watcher(Play& main, FrontEnd& window) : main_(main), window_(window) {}
  ~Watcher() override { *alive_ = false; }
  void Watch(Replay& replay) { replay_ = &replay; }

  // Waits this long in the game's time, a quarter of it in the window's; `then` runs once it is
  // over, or at once when Escape stops the watching, with whether the watching goes on.
  void Wait(int32_t gameMilliseconds, std::function<void(bool go)> then) {
    const int32_t milliseconds = gameMilliseconds / kWatchSpeed;
    if (main_.watchStop_ || milliseconds <= 0) return then(!main_.watchStop_);
    const uint64_t ticket = ++ticket_;
    waiting_ = std::move(then);
    window_.Pause(milliseconds, [this, ticket, alive = alive_] {
      if (*alive && ticket == ticket_) EndWait(!main_.watchStop_);
    });
  }
  // Escape: the wait under way ends now.
  void Stop() {
    ++ticket_;
    EndWait(false);
  }

  // A box's hold or the watched removal's pause first, then the input's share of its tick.
  void BeforeLine(const ParsedRecord& record, size_t index, std::function<void(bool go)> then) override {
    if (delays_.size() != record.events.size()) delays_ = InputDelays(record);
    const int32_t held = std::exchange(hold_, 0);
    const bool boxed = std::exchange(boxed_, false);
    Wait(held, [this, boxed, delay = delays_[index], then = std::move(then)](bool go) mutable {
      if (boxed && go) window_.StatusChanged(shown_);
      if (!go) return then(false);
      Wait(delay, std::move(then));
    });
  }

  // Boxes are read out and stand a moment; the record answers them.
  void ShowMessage(const std::string& text, Done) override { Box(text); }
  void AskYesNo(const std::string& text, YesNo) override { Box(text); }
  void AskText(const std::string&, const std::string& prompt, const std::string&, Typed) override { Box(prompt); }
  void ShowError(const std::string& text, Done) override { Box(text); }
  void OpenAboutWindow(Done) override {}
  void LetEventsIn(Done) override {}
  // The watched removal's pause stands before the next line.
  void Pause(int32_t milliseconds, Done) override { hold_ += milliseconds; }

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
  void EndWait(bool go) {
    if (!waiting_) return;
    auto then = std::move(waiting_);
    waiting_ = nullptr;
    then(go);
  }
  // False once the watching stopped: the replay's last steps are not shown.
  bool Shown() const { return !main_.watchStop_ && replay_; }
  // The main game takes the watched game's board, marks and picture, so that what the window
  // draws and what a screen reader reads of its cells are the watched game's.
  void TakeWatchedBoard() {
    const Play& watched = replay_->Game();
    main_.state_ = watched.state_;
    main_.marks_ = watched.marks_;
    main_.canvas_ = watched.canvas_;
  }
  // A box of the watched game is read out, and its first line stands in the level box while it
  // stands, where a watcher looks.
  void Box(const std::string& text) {
    if (main_.watchStop_) return;
    window_.Announce(text);
    Status boxed = shown_;
    boxed.caption = main_.texts_.Format(TextId::WatchingCaption, {text.substr(0, text.find('\n'))});
    window_.StatusChanged(boxed);
    hold_ += kBoxHold;
    boxed_ = true;
  }

  Play& main_;
  FrontEnd& window_;
  Replay* replay_ = nullptr;
  std::vector<int32_t> delays_;
  Status shown_;  // the watched game's status as the window shows it
  int32_t hold_ = 0;     // what stands before the next line: boxes and the watched removal's pause
  bool boxed_ = false;   // a box's first line stands in the level box
  std::function<void(bool)> waiting_;
  uint64_t ticket_ = 0;  // of the window's pause under way: an older one's end is no longer waited for
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

void Play::WatchRecord(Difficulty difficulty) {
  RunInput([this, difficulty]() -> Task<> {
    ProveRecords();
    const Proven& kept = proven_[difficulty];
    if (!ProvenCurrent(difficulty) || !kept.proof.watchable) co_return;
    // The game under way stops under the pause, as when the window is minimised (also a game
    // started under the cover, whose time runs); it stays paused after.
    StopTimeUnderThePause();
    co_await Watch(kept.game);
  });
}

void Play::StopWatching() {
  watchStop_ = true;
  if (watcher_) watcher_->Stop();
}

Task<> Play::Watch(std::string game) {
  watching_ = true;
  watchStop_ = false;
  const GameState state = state_;
  const Marks marks = marks_;
  const Cursor cursor = cursor_;
  FrontEnd& window = fe_;
  window.Announce(texts_[TextId::WatchStarted]);
  auto watcher = std::make_unique<Watcher>(*this, window);
  auto replay = std::make_unique<Replay>(game, window.Faces(), watcher.get(), Replay::Pictures::Every, watcher.get());
  // The watched game speaks this window's language.
  replay->Game().UseLanguage(texts_.TextLanguage());
  watcher->Watch(*replay);
  watcher_ = watcher.get();
  // Whatever the replay finds, the watching ends the same way: the kept game proved itself before
  // it was offered. Its last picture stays a while, unless Escape.
  co_await waits_.For([&](Waits::Reply reply) {
    replay->Start([this, reply](bool, const std::string&) { watcher_->Wait(kLastPictureHold, [reply](bool) { reply({}); }); });
  });
  // The replay ends from inside its own steps: it goes once they are over.
  co_await WindowPause(window, 0);
  watcher_ = nullptr;
  replay.reset();
  watcher.reset();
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
