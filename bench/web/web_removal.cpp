// One removal's work in WebAssembly, under node: the play layer's removals that bench_play
// times natively, printed as JSON: for each, the median over repetitions of its mean processor
// time in microseconds. Processor time, as the native figure's, so that other programs on the
// machine do not count; it is node's whole process (its compiler and collector threads too),
// read around each repetition, so the board's reset before each press (a copy of the game
// state, about 1% of a press) counts with it.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench/play_fixture.h"

EM_JS(double, tavrel_process_cpu_us, (), {
  const used = process.cpuUsage();
  return used.user + used.system;
});

namespace tavrel {
namespace {

constexpr int kRepetitions = 9;
constexpr double kSampleMicroseconds = 200000;

// Each repetition runs removals until they have used kSampleMicroseconds of processor time; its
// figure is their mean. Returns the median of the repetitions, or nothing when a press removed
// no pair.
std::optional<double> MedianMicroseconds(HardGame& game, const Removal& removal) {
  std::vector<double> means;
  for (int rep = 0; rep < kRepetitions; ++rep) {
    const double begin = tavrel_process_cpu_us();
    double used = 0;
    long iterations = 0;
    while (used < kSampleMicroseconds) {
      PrepareRemoval(game, removal);
      PressSecond(game, removal);
      if (game.play.State().TilesLeft != removal.start.TilesLeft - 2) return std::nullopt;
      ++iterations;
      used = tavrel_process_cpu_us() - begin;
    }
    means.push_back(used / iterations);
  }
  std::sort(means.begin(), means.end());
  return means[means.size() / 2];
}

}  // namespace
}  // namespace tavrel

int main() {
  using namespace tavrel;
  struct Case {
    std::string name;
    std::function<std::optional<Removal>(HardGame&)> removal;
  };
  const std::vector<Case> cases = {
      {"BM_PlayRemovalDealtBoard/1", [](HardGame& g) { return DealtBoardRemoval(g, 1); }},
      {"BM_PlayRemovalDealtBoard/2", [](HardGame& g) { return DealtBoardRemoval(g, 2); }},
      {"BM_PlayRemovalDealtBoard/5", [](HardGame& g) { return DealtBoardRemoval(g, 5); }},
      {"BM_PlayRemovalToDeadEnd", [](HardGame& g) { return DeadEndRemoval(g); }},
  };
  std::string json = "{";
  for (const Case& c : cases) {
    HardGame game;
    const std::optional<Removal> removal = c.removal(game);
    const std::optional<double> us = removal ? MedianMicroseconds(game, *removal) : std::nullopt;
    if (!us) {
      std::fprintf(stderr, "%s: no pair removed\n", c.name.c_str());
      return 1;
    }
    if (json.size() > 1) json += ",";
    json += "\"" + c.name + "\":" + std::to_string(*us);
  }
  std::printf("%s}\n", json.c_str());
  return 0;
}
