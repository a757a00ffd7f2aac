// How the game gets its boards: dealt and shuffled from a random source while it is played, or
// from the seeds its record names when it is replayed.
#pragma once

#include <cstdint>
#include <vector>

#include "game/random.h"
#include "game/state.h"

namespace tavrel {

// What a deal or shuffle drew: the seed of every deal or shuffle it made, in order, and whether
// a winnable one was proven.
struct Dealt {
  std::vector<uint32_t> seeds;
  bool proven = true;
};

class Dealing {
 public:
  virtual ~Dealing() = default;
  // A new board for the level; with winnableOnly, dealt until proven winnable within the bound.
  virtual Dealt Deal(GameState& s, bool winnableOnly) = 0;
  // One shuffle of the tiles left.
  virtual Dealt Shuffle(GameState& s) = 0;
  // The board tried as it is, then shuffled until proven winnable within the bound.
  virtual Dealt ShuffleUntilWinnable(GameState& s) = 0;
};

// The game's own: from the random source, naming every seed it took.
class RandomDealing : public Dealing {
 public:
  explicit RandomDealing(RandomSource& random) : random_(random) {}
  Dealt Deal(GameState& s, bool winnableOnly) override;
  Dealt Shuffle(GameState& s) override;
  Dealt ShuffleUntilWinnable(GameState& s) override;

 private:
  RandomSource& random_;
};

// The deal and the shuffle that a seed gives, the same on every platform.
void DealWithSeed(GameState& s, uint32_t seed);
void ShuffleWithSeed(GameState& s, uint32_t seed);

}  // namespace tavrel
