// Prints, for every difficulty and level, how many deals the solver wins, proves lost or
// leaves undecided, how many repeated automatic removals clear, and what the solver costs;
// with --produce, what dealing until a deal is proven winnable costs, and how many of the
// deals so accepted repeated automatic removals clear.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/pair.h"
#include "game/random.h"
#include "game/shift.h"
#include "game/solver.h"

namespace tavrel {
namespace {

double CpuMs() {
  return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

// Removes the scan's first pair until none is left: true when the board is then empty.
// Leaves s at the dead end otherwise.
bool ClearedByFirstPairs(GameState& s) {
  int32_t x1, y1, x2, y2;
  while (s.TilesLeft > 0 && FindPair(s, x1, y1, x2, y2)) {
    s.Board[x1][y1] = s.Board[x2][y2] = 0;
    s.TilesLeft -= 2;
    ShiftTiles(s);
  }
  return s.TilesLeft == 0;
}

const char* const kNames[] = {"", "easy", "normal", "hard"};

// The winnable-deal rule's cost: dealing until the solver proves a deal, as play does.
int Produce(int32_t games, const WinnableBound& bound) {
  std::printf("Producing a proven-winnable deal, %d times per row, at most %lld positions per deal "
              "tried and %lld in all: processor ms\n\n",
              games, static_cast<long long>(bound.nodesPerAttempt),
              static_cast<long long>(bound.nodes));
  std::printf("| difficulty | level | p50 | p99 | max | unproven | cleared by F6 |\n"
              "|---|---|---|---|---|---|---|\n");
  for (int32_t d = kEasy; d <= kHard; ++d)
    for (int32_t level = 1; level <= 9; ++level) {
      // Dealt as the game deals a game's deals, along the chain of seeds from one first seed:
      // the same boards natively and in WebAssembly, whose standard library draws otherwise.
      ClockRandom random;
      random.BeginGame(static_cast<uint32_t>(d * 100 + level));
      std::vector<double> times;
      int unproven = 0, cleared = 0;
      for (int32_t i = 0; i < games; ++i) {
        GameState s;
        ApplyPreset(s, d);
        s.Level = level;
        const double start = CpuMs();
        unproven += !DealWinnable(s, random, bound);
        times.push_back(CpuMs() - start);
        cleared += ClearedByFirstPairs(s);
      }
      std::printf("| %s | %d | %.1f | %.1f | %.1f | %d | %.1f %% |\n", kNames[d], level,
                  Percentile(times, 0.5), Percentile(times, 0.99), Percentile(times, 1.0),
                  unproven, 100.0 * cleared / games);
      std::fflush(stdout);
    }
  return 0;
}

int Main(int argc, char** argv) {
  int32_t deals = 1000;
  // About a second of processor time at most for a deal of the slowest levels, on the
  // development machine shared with other work.
  int64_t nodes = 1700000, shuffleNodes = 10000;
  bool produce = false;
  // --per-try N measures the winnable-deal rule with another budget for each deal it tries.
  WinnableBound bound;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--nodes") && i + 1 < argc) nodes = std::atoll(argv[++i]);
    else if (!std::strcmp(argv[i], "--per-try") && i + 1 < argc) bound.nodesPerAttempt = std::atoll(argv[++i]);
    else if (!std::strcmp(argv[i], "--produce")) produce = true;
    else deals = std::atoi(argv[i]);
  }
  if (produce) return Produce(deals, bound);
  const char* const* names = kNames;
  std::printf("Over %d deals per row (seeds 1..%d), at most %lld positions per deal; the "
              "shuffled dead ends at most %lld.\n\n",
              deals, deals, static_cast<long long>(nodes), static_cast<long long>(shuffleNodes));
  std::printf("| difficulty | level | winnable | proven lost | unknown | cleared by F6 | "
              "cleared by F6, of the winnable | of those a deal's try proves | "
              "solver ms p50 / p90 / p99 / max | three shuffles at a dead end winnable |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
  for (int32_t d = kEasy; d <= kHard; ++d)
    for (int32_t level = 1; level <= 9; ++level) {
      int won = 0, lost = 0, unknown = 0, cleared = 0, wonCleared = 0, deadEnds = 0,
          shuffledWon = 0, tried = 0, triedCleared = 0;
      std::vector<double> times;
      for (int32_t seed = 1; seed <= deals; ++seed) {
        GameState s;
        ApplyPreset(s, d);
        s.Level = level;
        SeededRandom random(static_cast<uint32_t>(seed));
        DealBoard(s, random);
        SolveLimits limits;
        limits.nodes = nodes;
        limits.emptiestRowsFirst = true;
        const double start = CpuMs();
        const SolveResult r = SolveBoard(s, limits);
        times.push_back(CpuMs() - start);
        won += r.verdict == Verdict::Won;
        lost += r.verdict == Verdict::Lost;
        unknown += r.verdict == Verdict::Unknown;
        // The deals the winnable-deal rule accepts: those its search, which takes pairs in
        // another order, wins within one try.
        SolveLimits aTry;
        aTry.nodes = bound.nodesPerAttempt;
        const bool provenInATry = SolveBoard(s, aTry).verdict == Verdict::Won;
        tried += provenInATry;
        if (ClearedByFirstPairs(s)) {
          ++cleared;
          wonCleared += r.verdict == Verdict::Won;
          triedCleared += provenInATry;
        } else {
          ++deadEnds;
          for (int i = 0; i < 3; ++i) ShuffleTiles(s, random);
          SolveLimits shuffled;
          shuffled.nodes = shuffleNodes;
          shuffledWon += SolveBoard(s, shuffled).verdict == Verdict::Won;
        }
      }
      auto pct = [&](int n, int of) { return of ? 100.0 * n / of : 0.0; };
      std::printf("| %s | %d | %.1f %% | %.1f %% | %.1f %% | %.1f %% | %.1f %% | %.1f %% | "
                  "%.1f / %.1f / %.1f / %.0f | %.1f %% of %d |\n",
                  names[d], level, pct(won, deals), pct(lost, deals), pct(unknown, deals),
                  pct(cleared, deals), pct(wonCleared, won), pct(triedCleared, tried),
                  Percentile(times, 0.5),
                  Percentile(times, 0.9), Percentile(times, 0.99), Percentile(times, 1.0),
                  pct(shuffledWon, deadEnds), deadEnds);
      std::fflush(stdout);
    }
  return 0;
}

}  // namespace
}  // namespace tavrel

int main(int argc, char** argv) { return tavrel::Main(argc, argv); }
