// Timing of a whole-board repaint against the floor of one fill and the plain tile copies.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "game/board.h"
#include "view/board_view.h"

namespace tavrel {
namespace {

// The fixed seed deals the same tiles on each call, so both benchmarks below draw an identical
// board.
GameState HardBoard() {
  GameState s;
  ApplyPreset(s, kHard);
  SeededRandom random(2024);
  DealBoard(s, random);
  return s;
}

// The result stays within 0 to 15: face 26 at (39, 49) gives 114 % 16 = 2.
uint8_t FacePixel(int32_t k, int32_t px, int32_t py) { return static_cast<uint8_t>((k + px + py) % 16); }

void BM_DrawBoardHard(benchmark::State& state) {
  const GameState s = HardBoard();
  TileFaces faces;
  for (int32_t k = 0; k < 27; ++k) {
    faces[k] = Canvas(40, 50);
    for (int32_t py = 0; py < 50; ++py)
      for (int32_t px = 0; px < 40; ++px) faces[k].SetPixel(px, py, FacePixel(k, px, py));
  }
  Canvas canvas(640, 550);
  for (auto _ : state) {
    DrawBoard(canvas, s, faces);
    // The optimiser must assume the pixels are read after each pass, so it cannot drop the drawing
    // as unused work.
    benchmark::DoNotOptimize(canvas.Data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawBoardHard);

// The least any repaint can do: one fill of the picture and 126 tile copies, row by row.
void BM_FillAndCopyFloor(benchmark::State& state) {
  const GameState s = HardBoard();
  std::array<std::vector<uint8_t>, 27> faces;
  for (int32_t k = 0; k < 27; ++k) {
    faces[k].resize(40 * 50);
    for (int32_t py = 0; py < 50; ++py)
      for (int32_t px = 0; px < 40; ++px) faces[k][py * 40 + px] = FacePixel(k, px, py);
  }
  // As many pixels as the canvas above, one byte each, to keep the two timings comparable.
  std::vector<uint8_t> picture(640 * 550);
  for (auto _ : state) {
    std::memset(picture.data(), 0, picture.size());
    for (int32_t x = 1; x <= 14; ++x)
      for (int32_t y = 1; y <= 9; ++y) {
        const uint8_t* face = faces[s.Board[x][y]].data();
        // Cell (1, 1) starts at byte 60 * 640 + 40 = 38440; cell (14, 9) covers rows 460 to 509
        // and columns 560 to 599, still inside the picture.
        uint8_t* cell = picture.data() + (60 + (y - 1) * 50) * 640 + 40 + (x - 1) * 40;
        // Rows lie 640 bytes apart in the picture but 40 in the face, so each needs its own copy.
        for (int32_t row = 0; row < 50; ++row) std::memcpy(cell + row * 640, face + row * 40, 40);
      }
    benchmark::DoNotOptimize(picture.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillAndCopyFloor);

}  // namespace
}  // namespace tavrel

BENCHMARK_MAIN();
