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
  // At levels 6 and 7, whose shift moves tiles along rows: among the pairs of kinds with as
  // many tiles left, those in the rows with the fewest tiles first. An emptied row opens a way
  // for links across the block, and the search finds the wins of hard deals sooner: at normal
  // levels 6 and 7, a fifth to a third fewer deals left undecided within the same positions, in
  // half the median time. With six tiles of a kind (hard) it is slower, though it leaves none
  // undecided either; rows or columns first measured worse at levels 2, 3 and 9. Off for the
  // winnable-deal rule, so that its tries, and so the deals a deal number gives, stay as they were.
  bool emptiestRowsFirst = false;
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

// How long the winnable-deal rule may try before it gives up, counted in the solver's
// positions rather than read from a clock, so that a game dealt on any machine, from the same
// deal number, tries exactly the deals it tries on another.
struct WinnableBound {
  // Positions over every deal or shuffle together: the whole wait, about half a second on a
  // desktop machine, reached only where winnable deals are rare or hard to prove.
  int64_t nodes = 1000000;
  // Positions for one deal or shuffle: enough that the deals accepted are winnable deals in
  // general, not only the ones proven quickly; with much less, deals that taking the first
  // pair again and again clears are accepted far more often than they are dealt (at normal
  // level 7, 7.2 % of the deals proven within 20,000 positions against 3.8 % of all winnable
  // ones; 6.1 % within this bound). More makes each deal given up on cost more: with 50,000
  // (5.7 %), producing a deal at normal levels 6 and 7 took over 100 ms at the 99th percentile,
  // with this about 85 ms.
  int64_t nodesPerAttempt = 40000;
  // What a deal or a shuffle and the solver's start-up count for, in positions, so that
  // boards proven lost at once still use the bound up.
  int64_t attemptCost = 32;
};

// Deals with DealBoard until the solver proves the deal winnable, within the bound; true
// when the board left is proven winnable. Draws only what each DealBoard draws.
bool DealWinnable(GameState& s, RandomSource& random, const WinnableBound& bound = {});
// Tries the board as it is, then shuffles it with ShuffleTiles until the solver proves it
// winnable, within the bound; every board shuffled is tried, the last one too. True when the
// board left is proven winnable; false leaves the last shuffle's board.
bool ShuffleWinnable(GameState& s, RandomSource& random, const WinnableBound& bound = {});

}  // namespace tavrel
