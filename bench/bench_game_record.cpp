// The game record: its size after a whole game of nine levels, what saving it after a removal
// costs on the desktop (the file replaced whole), and what resuming it costs at start-up
// against starting with nothing saved.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/nine_level_game.h"
#include "play/replay.h"
#include "ui/saved_game_file.h"

namespace tavrel {
namespace {

// Median and 99th percentile of the iterations' own times, as counters in microseconds.
class Percentiles {
 public:
  void Add(std::chrono::steady_clock::duration d) { us_.push_back(std::chrono::duration<double, std::micro>(d).count()); }
  void Report(benchmark::State& state) {
    if (us_.empty()) return;
    std::sort(us_.begin(), us_.end());
    state.counters["p50_us"] = us_[us_.size() / 2];
    state.counters["p99_us"] = us_[std::min(us_.size() - 1, us_.size() * 99 / 100)];
  }

 private:
  std::vector<double> us_;
};

const std::string& Record(int32_t difficulty) {
  static std::string records[4];
  if (records[difficulty].empty()) records[difficulty] = NineLevelGame(difficulty).PlayThrough();
  return records[difficulty];
}

// The size of the record of a whole game of nine levels, one tick per pair.
void BM_RecordOfNineLevels(benchmark::State& state) {
  const auto difficulty = static_cast<int32_t>(state.range(0));
  size_t bytes = 0;
  for (auto _ : state) bytes = NineLevelGame(difficulty).PlayThrough().size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RecordOfNineLevels)->DenseRange(1, 3)->Iterations(3)->Unit(benchmark::kMillisecond);

// The save after a removal: the hard game's record, nine levels long, replaces the file.
void BM_SaveAfterRemovalFile(benchmark::State& state) {
  QTemporaryDir dir;
  SavedGameFile file(dir.filePath("saved-game.txt"));
  file.Claim();
  const std::string& record = Record(kHard);
  Percentiles times;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    file.Write(record);
    times.Add(std::chrono::steady_clock::now() - start);
  }
  times.Report(state);
  state.counters["bytes"] = static_cast<double>(record.size());
}
BENCHMARK(BM_SaveAfterRemovalFile)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// Start-up's part: a window's game resuming the nine-level save, against one with nothing saved.
void BM_Resume(benchmark::State& state) {
  const bool saved = state.range(0) == 1;
  Percentiles times;
  for (auto _ : state) {
    state.PauseTiming();
    QuietFrontEnd fe;
    NoRecords records;
    ClockRandom random;
    MemorySavedGames saves;
    if (saved) saves.saved = Record(kHard);
    Play play(fe, records, random);
    play.Open();
    play.UseSavedGames(saves);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const bool resumed = play.ResumeSavedGame();
    times.Add(std::chrono::steady_clock::now() - start);
    if (resumed != saved) state.SkipWithError("the save did not resume as expected");
  }
  times.Report(state);
}
BENCHMARK(BM_Resume)->Arg(0)->Arg(1)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrel

BENCHMARK_MAIN();
