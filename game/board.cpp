// Presets, level names, dealing and shuffling of the tile grid.
#include "game/board.h"

#include <utility>

namespace tavrel {

namespace {

struct Preset {
  int32_t cols, rows, originX, originY, kinds;
};

// Each block is centred on the 640-pixel-wide board; its bottom edge is at 450, 480, 510.
constexpr Preset kPresets[] = {
    {12, 7, 80, 100, 21},  // easy
    {13, 8, 60, 80, 26},   // normal
    {14, 9, 40, 60, 21},   // hard
};

}  // namespace

void ApplyPreset(GameState& s, int32_t difficulty) {
  if (difficulty < kEasy || difficulty > kHard) return;
  const Preset& p = kPresets[difficulty - 1];
  s.Difficulty = difficulty;
  s.Level = 1;
  s.Cols = p.cols;
  s.Rows = p.rows;
  s.OriginX = p.originX;
  s.OriginY = p.originY;
  s.CellWidth = 40;
  s.CellHeight = 50;
  s.KindCount = p.kinds;
  s.TilesLeft = s.Cols * s.Rows;
  s.TimeBonus = 1;
  s.LinkDelay = 500;
  s.Score = 0;
  s.PairPoints = 50;
}

void SwapCells(int32_t& a, int32_t& b) { std::swap(a, b); }

void DealBoard(GameState& s, RandomSource& random) {
  for (int32_t x = 0; x <= s.Cols + 1; ++x)
    for (int32_t y = 0; y <= s.Rows + 1; ++y) s.Board[x][y] = 0;

  // The counter runs on from column to column, so every code appears equally often.
  int32_t k = 0;
  for (int32_t x = 1; x <= s.Cols; ++x)
    for (int32_t y = 1; y <= s.Rows; ++y) {
      ++k;
      s.Board[x][y] = k;
      if (k == s.KindCount) k = 0;
    }

  random.Seed();
  // Targets stop one short of the last column and row: those tiles move only when visited.
  for (int32_t x = 1; x <= s.Cols; ++x)
    for (int32_t y = 1; y <= s.Rows; ++y) {
      const int32_t tx = random.Next(1, s.Cols - 1);
      const int32_t ty = random.Next(1, s.Rows - 1);
      SwapCells(s.Board[x][y], s.Board[tx][ty]);
    }
}

void ShuffleTiles(GameState& s, RandomSource& random) {
  random.Seed();
  for (int32_t x = 1; x <= s.Cols; ++x)
    for (int32_t y = 1; y <= s.Rows; ++y) {
      if (s.Board[x][y] == 0) continue;
      const int32_t tx = random.Next(1, s.Cols - 1);
      const int32_t ty = random.Next(1, s.Rows - 1);
      // Only occupied cells trade codes, so the shape the shift rule keeps survives.
      if (s.Board[tx][ty] != 0) SwapCells(s.Board[x][y], s.Board[tx][ty]);
    }
}

}  // namespace tavrel
