// Processor time of the player's presses at the play layer, without a window: a first press,
// and the second press of a pair on a dealt hard board and on the board whose removal ends in
// a dead end. The front end answers at once and its pause does not wait.
#include <benchmark/benchmark.h>

#include "bench/dead_end_board.h"
#include "game/board.h"
#include "game/pair.h"
#include "play/play.h"
#include "play/settings.h"

namespace tavrel {
namespace {

// Tile faces as plain cells: drawing them costs what drawing the real ones costs.
TileFaces PlainFaces() {
  TileFaces faces{};
  for (Canvas& face : faces) face = Canvas(40, 50);
  return faces;
}

class QuietFrontEnd : public FrontEnd {
 public:
  void ShowMessage(const std::string&) override {}
  bool AskYesNo(const std::string&) override { return false; }
  std::string AskText(const std::string&, const std::string&) override { return {}; }
  void ShowError(const std::string&) override {}
  void ProcessMessages() override {}
  void Pause(int32_t) override {}
  void PictureChanged(const PixelRect&) override {}
  void CursorChanged(const Cursor&) override {}
  void Announce(const std::string&) override {}
  const TileFaces& Faces() override { return faces_; }
  void StatusChanged(const Status&) override {}
  void StartCountdown() override {}
  void StopCountdown() override {}
  void SetRankingTexts(const RankingTexts&) override {}
  void ShowRankingWindow() override {}
  void OpenAboutWindow() override {}
  void CloseMainWindow() override {}

 private:
  TileFaces faces_ = PlainFaces();
};

class NoRecords : public RecordStore {
 public:
  std::string ReadName(int32_t) override { return {}; }
  int32_t ReadScore(int32_t) override { return 0; }
  bool WriteRecord(int32_t, const std::string&, int32_t) override { return true; }
  std::string Place() const override { return {}; }
};

struct HardGame {
  HardGame() : play(fe, records, random) { play.StartGame(kHard); }
  void Centre(int32_t x, int32_t y, int32_t& X, int32_t& Y) {
    const GameState& s = play.State();
    X = s.OriginX + (x - 1) * s.CellWidth + s.CellWidth / 2;
    Y = s.OriginY + (y - 1) * s.CellHeight + s.CellHeight / 2;
  }
  QuietFrontEnd fe;
  NoRecords records;
  SeededRandom random{2024};
  Play play;
};

void BM_PlayFirstPress(benchmark::State& state) {
  HardGame game;
  int32_t X, Y;
  game.Centre(5, 5, X, Y);
  for (auto _ : state) {
    game.play.ImageMouseDown(X, Y);
    game.play.State().ClickCount = 0;
  }
}
BENCHMARK(BM_PlayFirstPress)->Unit(benchmark::kMicrosecond);

// The second press of a pair, from the same board every time: the marks, the link, the shift,
// the repaint and the dead-end scan.
void MeasureRemoval(benchmark::State& state, HardGame& game, const GameState& start, int32_t x1, int32_t y1,
                    int32_t x2, int32_t y2) {
  GameState& s = game.play.State();
  int32_t X, Y;
  game.Centre(x2, y2, X, Y);
  for (auto _ : state) {
    state.PauseTiming();
    s = start;
    s.ClickCount = 1;
    s.FirstX = x1;
    s.FirstY = y1;
    state.ResumeTiming();
    game.play.ImageMouseDown(X, Y);
  }
  if (s.TilesLeft != start.TilesLeft - 2) state.SkipWithError("the press removed no pair");
}

void BM_PlayRemovalDealtBoard(benchmark::State& state) {
  HardGame game;
  game.play.State().Level = static_cast<int32_t>(state.range(0));
  const GameState start = game.play.State();
  GameState probe = start;
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (!FindPair(probe, x1, y1, x2, y2)) {
    state.SkipWithError("the dealt board has no pair");
    return;
  }
  MeasureRemoval(state, game, start, x1, y1, x2, y2);
}
BENCHMARK(BM_PlayRemovalDealtBoard)->Arg(1)->Arg(2)->Arg(5)->Unit(benchmark::kMicrosecond);

void BM_PlayRemovalToDeadEnd(benchmark::State& state) {
  HardGame game;
  GameState& s = game.play.State();
  s.Level = 1;
  uint32_t seed = 1;
  while (!LayDeadEndBoard(s, seed, 7, 5))
    if (++seed > 1000) {
      state.SkipWithError("no dead-end board found");
      return;
    }
  const GameState start = s;
  MeasureRemoval(state, game, start, 7, 5, 8, 5);
  if (s.HasMove) state.SkipWithError("the dead-end check found a pair");
}
BENCHMARK(BM_PlayRemovalToDeadEnd)->Unit(benchmark::kMicrosecond);

// What the player waits for after closing the level message: the new level's deal (with the
// winnable-deals entry on, dealt until the solver proves it winnable) and its repaint. The
// argument is the level that comes, on the normal board; 0 in the second argument is the entry
// off, 1 on.
void BM_PlayNewLevel(benchmark::State& state) {
  QuietFrontEnd fe;
  NoRecords records;
  SeededRandom random{2024};
  MemorySettings settings(state.range(1) != 0);
  Play play(fe, records, random);
  play.UseSettings(settings);
  play.StartGame(kNormal);
  for (auto _ : state) {
    play.State().Level = static_cast<int32_t>(state.range(0)) - 1;
    play.CompleteLevel();
  }
}
BENCHMARK(BM_PlayNewLevel)->Args({6, 0})->Args({6, 1})->Args({7, 1})->Args({9, 1})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrel

BENCHMARK_MAIN();
