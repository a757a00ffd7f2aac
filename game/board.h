// Presets, dealing and shuffling of the tile grid.
#pragma once

#include <cstdint>

#include "game/random.h"
#include "game/state.h"

namespace tavrel {

constexpr int32_t kEasy = 1, kNormal = 2, kHard = 3;

// Fills the preset variables for difficulty 1 (easy), 2 (normal) or 3 (hard).
void ApplyPreset(GameState&, int32_t difficulty);
void SwapCells(int32_t& a, int32_t& b);
// Clears the block and its frame and deals a scrambled full set; touches only Board.
void DealBoard(GameState&, RandomSource&);
// Exchanges the codes of random pairs of occupied cells; the board half of ShuffleBoard.
void ShuffleTiles(GameState&, RandomSource&);

}  // namespace tavrel
