// Timings of the rules: one link, the pair scan (fast and literal) and one shift per level.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "game/board.h"
#include "game/link.h"
#include "game/pair.h"
#include "game/random.h"
#include "game/shift.h"

namespace tavrel {
namespace {

GameState FullHardBoard() {
  GameState s;
  ApplyPreset(s, kHard);
  SeededRandom random(11);
  DealBoard(s, random);
  return s;
}

// A full hard board, six tiles of each of 21 codes, on which no two tiles link: no equal
// neighbours and no code twice along any edge of the block (edge tiles link round the
// frame). Every first tile is then tried against every other cell: the dead-end check's
// most expensive scan.
GameState DeadEndHardBoard() {
  const char* const rows[] = {
      "uceibdhqpmgsjk", "tjrecpkasqhcgn", "rfhraldjusnbtf", "aocirmpgiojndm", "khlgftotclqpid",
      "fbeujqkimuekhg", "hmbslatebljsdu", "baqontpfnfoirq", "scglpkrdmneauo",
  };
  GameState s;
  ApplyPreset(s, kHard);
  for (int32_t y = 1; y <= s.Rows; ++y)
    for (int32_t x = 1; x <= s.Cols; ++x) s.Board[x][y] = rows[y - 1][x - 1] - 'a' + 1;
  return s;
}

// A hard board in mid-game: 25 random linkable pairs taken away on level 1.
GameState MidGameHardBoard() {
  GameState s = FullHardBoard();
  std::mt19937 choose(5);
  for (int32_t removed = 0; removed < 25; ++removed) {
    std::vector<std::array<int32_t, 4>> pairs;
    for (int32_t a = 1; a <= s.Cols; ++a)
      for (int32_t b = 1; b <= s.Rows; ++b)
        for (int32_t c = a; c <= s.Cols; ++c)
          for (int32_t d = c == a ? b + 1 : 1; d <= s.Rows; ++d)
            if (s.Board[a][b] != 0 && s.Board[a][b] == s.Board[c][d] && FindLink(s, a, b, c, d))
              pairs.push_back({a, b, c, d});
    if (pairs.empty()) break;
    const auto& p = pairs[std::uniform_int_distribution<size_t>(0, pairs.size() - 1)(choose)];
    s.Board[p[0]][p[1]] = s.Board[p[2]][p[3]] = 0;
  }
  return s;
}

// FindLink on a mid-game pair whose path has the given kind (1 straight, 2 one corner,
// 3 two corners): the first such pair in scan order.
void BM_FindLink(benchmark::State& state) {
  GameState s = MidGameHardBoard();
  const int32_t kind = static_cast<int32_t>(state.range(0));
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  for (int32_t a = 1; a <= s.Cols && x1 == 0; ++a)
    for (int32_t b = 1; b <= s.Rows && x1 == 0; ++b)
      for (int32_t c = 1; c <= s.Cols && x1 == 0; ++c)
        for (int32_t d = 1; d <= s.Rows; ++d)
          if (s.Board[a][b] != 0 && (a != c || b != d) && FindLink(s, a, b, c, d) &&
              s.LinkKind == kind) {
            x1 = a, y1 = b, x2 = c, y2 = d;
            break;
          }
  if (x1 == 0) {
    state.SkipWithError("no pair of this kind on the board");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(FindLink(s, x1, y1, x2, y2));
}
BENCHMARK(BM_FindLink)->ArgName("kind")->DenseRange(1, 3);

using Scan = bool (*)(GameState&, int32_t&, int32_t&, int32_t&, int32_t&);

void BM_Scan(benchmark::State& state, GameState s, Scan scan, bool expect_pair) {
  int32_t x1, y1, x2, y2;
  if (scan(s, x1, y1, x2, y2) != expect_pair) {
    state.SkipWithError("the board is not the one this case is meant to measure");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(scan(s, x1, y1, x2, y2));
}
BENCHMARK_CAPTURE(BM_Scan, full_board/FindPair, FullHardBoard(), FindPair, true);
BENCHMARK_CAPTURE(BM_Scan, full_board/FindPairLiteral, FullHardBoard(), FindPairLiteral, true);
BENCHMARK_CAPTURE(BM_Scan, dead_end/FindPair, DeadEndHardBoard(), FindPair, false);
BENCHMARK_CAPTURE(BM_Scan, dead_end/FindPairLiteral, DeadEndHardBoard(), FindPairLiteral, false);

// One shift of the level's rule on a hard board with a few holes, restored column by
// column each iteration. Level 0 moves nothing: it times the restore alone.
void BM_ShiftTiles(benchmark::State& state) {
  GameState holed = FullHardBoard();
  const int32_t holes[][2] = {{2, 3}, {3, 3}, {5, 7}, {7, 1}, {7, 5}, {8, 5},
                              {10, 9}, {12, 4}, {13, 2}, {14, 6}};
  for (const auto& h : holes) holed.Board[h[0]][h[1]] = 0;
  holed.Level = static_cast<int32_t>(state.range(0));
  GameState s = holed;
  for (auto _ : state) {
    for (int32_t x = 1; x <= s.Cols; ++x) s.Board[x] = holed.Board[x];
    ShiftTiles(s);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ShiftTiles)->ArgName("level")->DenseRange(0, 9);

}  // namespace
}  // namespace tavrel

BENCHMARK_MAIN();
