// The solver as it was before its board was packed, for side-by-side benchmarks only.
#pragma once

#include "game/solver.h"

namespace tavrel {
namespace before {

SolveResult SolveBoard(const GameState& s, const SolveLimits& limits);

}  // namespace before
}  // namespace tavrel
