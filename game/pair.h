// The scan for the first pair of tiles that the link finder can join.
#pragma once

#include <cstdint>

#include "game/state.h"

namespace tavrel {

// Scans first tiles column by column from (1, 1), and for each every other cell in the
// same order. On success (x1, y1) and (x2, y2) hold the pair and the link record its path;
// otherwise the link record is left cleared.
bool FindPair(GameState&, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2);
// The same scan calling FindLink for every cell pair, as the rule is written; kept as the
// reference that FindPair is checked and measured against.
bool FindPairLiteral(GameState&, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2);

}  // namespace tavrel
