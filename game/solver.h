// The solver: can this board be emptied at its level, and by which pairs in which order?
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "game/random.h"
#include "game/state.h"

namespace tavrel {

enum class Verdict { Won, Lost, Unknown };

// One removal: the first tile and the second, in the order they were handed to FindLink.
struct PairMove {
  int32_t x1, y1, x2, y2;
  bool operator==(const PairMove& o) const {
    return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2;
  }
};

struct SolveLimits {
  // Positions the search may visit in all, over every restart; the work is bounded by this.
  int64_t nodes = 200000;
  // Asked every few hundred positions; false stops the search with Unknown. A caller with a
  // clock passes its deadline here; the rules themselves read no clock.
  std::function<bool()> keepGoing;
  // Seeds the tie-breaks between equally promising pairs, so that every run is repeatable.
  uint32_t seed = 1;
};

struct SolveResult {
  Verdict verdict = Verdict::Unknown;
  std::vector<PairMove> line;  // Won: every pair in order, each followed by the level's shift
  int64_t nodes = 0;           // positions visited
};

// Searches the board of s at s.Level, each removal emptying two cells and then running
// ShiftTiles, each pair allowed exactly when FindLink allows it. s itself is not changed.
SolveResult SolveBoard(const GameState& s, const SolveLimits& limits = {});

// Removes the pairs of a line one by one through FindLink and ShiftTiles, as play does, and
// says whether every pair linked; TilesLeft goes down by two for each.
bool PlayLine(GameState& s, const std::vector<PairMove>& line);

// How hard the winnable-deal rule may try before it settles for the board it has.
struct WinnableBound {
  int32_t attempts = 200;         // deals, or shuffles, tried at most
  int64_t nodesPerAttempt = 1000; // the solver's budget for each
};

// Deals with DealBoard until the solver proves the deal winnable, at most bound.attempts
// times; true when the board left is proven winnable. Draws only what each DealBoard draws.
bool DealWinnable(GameState& s, RandomSource& random, const WinnableBound& bound = {});
// Whether the solver proves the board winnable within one attempt's budget.
bool ProvenWinnable(const GameState& s, const WinnableBound& bound = {});

}  // namespace tavrel
