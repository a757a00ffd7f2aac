// Timings of the solver: its positions per second beside the solver as it was before its
// board was packed, producing a proven-winnable deal at every difficulty and level, and
// deciding a hard deal, each as the median and 99th percentile of processor time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <vector>

#include "game/board.h"
#include "game/random.h"
#include "game/solver.h"
#include "bench/solver_before.h"

namespace tavrel {
namespace {

double CpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return 1e3 * static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_nsec);
}

// Runs `times` measured calls and reports their median, 99th percentile and worst.
template <typename F>
void Percentiles(benchmark::State& state, int times, F call) {
  std::vector<double> ms;
  for (auto _ : state) {
    for (int i = 0; i < times; ++i) {
      const double start = CpuMilliseconds();
      call(i);
      ms.push_back(CpuMilliseconds() - start);
    }
  }
  std::sort(ms.begin(), ms.end());
  state.counters["p50_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
  state.counters["max_ms"] = ms.back();
}

// Positions searched per second of processor time at normal level 6, the slowest level to
// decide: the same deals, each with the same budget, for the solver now and before.
template <SolveResult (*Solve)(const GameState&, const SolveLimits&)>
void BM_PositionsPerSecond(benchmark::State& state) {
  std::vector<GameState> deals;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    GameState s;
    ApplyPreset(s, kNormal);
    s.Level = 6;
    SeededRandom random(seed);
    DealBoard(s, random);
    deals.push_back(s);
  }
  SolveLimits limits;
  limits.nodes = 20000;
  int64_t positions = 0;
  for (auto _ : state)
    for (const GameState& s : deals) positions += Solve(s, limits).nodes;
  state.SetItemsProcessed(positions);
}
BENCHMARK_TEMPLATE(BM_PositionsPerSecond, SolveBoard)->Name("BM_PositionsPerSecond/now")
    ->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_PositionsPerSecond, before::SolveBoard)->Name("BM_PositionsPerSecond/before")
    ->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// A new game or level with winnable deals only: deal until the solver proves one, as play does.
void BM_ProduceWinnableDeal(benchmark::State& state) {
  const int32_t difficulty = static_cast<int32_t>(state.range(0));
  const int32_t level = static_cast<int32_t>(state.range(1));
  SeededRandom random(static_cast<uint32_t>(difficulty * 100 + level));
  int32_t unproven = 0;
  Percentiles(state, 300, [&](int) {
    GameState s;
    ApplyPreset(s, difficulty);
    s.Level = level;
    unproven += !DealWinnable(s, random);
  });
  state.counters["unproven"] = unproven;
}

// Deciding a hard deal: the search runs until it has won or proven the deal lost.
void BM_DecideHardDeal(benchmark::State& state) {
  const int32_t level = static_cast<int32_t>(state.range(0));
  int32_t undecided = 0;
  Percentiles(state, 300, [&](int i) {
    GameState s;
    ApplyPreset(s, kHard);
    s.Level = level;
    SeededRandom random(static_cast<uint32_t>(i + 1));
    DealBoard(s, random);
    SolveLimits limits;
    limits.nodes = 2000000;
    undecided += SolveBoard(s, limits).verdict == Verdict::Unknown;
  });
  state.counters["undecided"] = undecided;
}

void EveryCombination(benchmark::internal::Benchmark* b) {
  for (int64_t d = kEasy; d <= kHard; ++d)
    for (int64_t level = 1; level <= 9; ++level) b->Args({d, level});
}

// One run of many calls each: the percentiles come from the calls, not from repetitions.
BENCHMARK(BM_ProduceWinnableDeal)->Apply(EveryCombination)->Iterations(1)->Repetitions(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecideHardDeal)->DenseRange(1, 9)->Iterations(1)->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrel

BENCHMARK_MAIN();
