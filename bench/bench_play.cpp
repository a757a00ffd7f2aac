// Processor time of the player's presses at the play layer, without a window: a first press,
// and the second press of a pair on a dealt hard board and on the board whose removal ends in
// a dead end. The front end answers at once and its pause does not wait.
#include <benchmark/benchmark.h>

#include "bench/play_fixture.h"
#include "play/settings.h"

namespace tavrel {
namespace {

void BM_PlayFirstPress(benchmark::State& state) {
  HardGame game;
  int32_t X, Y;
  game.Centre(5, 5, X, Y);
  for (auto _ : state) {
    game.play.PressTileNow(X, Y);
    game.play.State().ClickCount = 0;
  }
}
BENCHMARK(BM_PlayFirstPress)->Unit(benchmark::kMicrosecond);

// The second press of a pair, from the same board every time: the marks, the link, the shift,
// the repaint and the dead-end scan.
void MeasureRemoval(benchmark::State& state, HardGame& game, const Removal& removal) {
  for (auto _ : state) {
    state.PauseTiming();
    PrepareRemoval(game, removal);
    state.ResumeTiming();
    PressSecond(game, removal);
  }
  if (game.play.State().TilesLeft != removal.start.TilesLeft - 2) state.SkipWithError("the press removed no pair");
}

void BM_PlayRemovalDealtBoard(benchmark::State& state) {
  HardGame game;
  const std::optional<Removal> removal = DealtBoardRemoval(game, static_cast<int32_t>(state.range(0)));
  if (!removal) return state.SkipWithError("the dealt board has no pair");
  MeasureRemoval(state, game, *removal);
}
BENCHMARK(BM_PlayRemovalDealtBoard)->Arg(1)->Arg(2)->Arg(5)->Unit(benchmark::kMicrosecond);

void BM_PlayRemovalToDeadEnd(benchmark::State& state) {
  HardGame game;
  const std::optional<Removal> removal = DeadEndRemoval(game);
  if (!removal) return state.SkipWithError("no dead-end board found");
  MeasureRemoval(state, game, *removal);
  if (game.play.State().HasMove) state.SkipWithError("the dead-end check found a pair");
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
  play.StartGame(Difficulty::Normal);
  for (auto _ : state) {
    play.State().Level = static_cast<int32_t>(state.range(0)) - 1;
    play.CompleteLevel();
  }
}
BENCHMARK(BM_PlayNewLevel)->Args({6, 0})->Args({6, 1})->Args({7, 1})->Args({9, 1})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrel

BENCHMARK_MAIN();
