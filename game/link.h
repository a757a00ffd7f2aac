// The link finder: may two tiles be joined by at most three straight segments?
#pragma once

#include <cstdint>

#include "game/state.h"

namespace tavrel {

// Whether row y from column xa to column xb may carry a segment: every cell strictly
// between is empty and, in mode 1, at least one end, in mode 2, both ends are empty.
bool RowClear(const GameState&, int32_t xa, int32_t xb, int32_t y, int32_t mode);
// The same test on column x from row ya to row yb.
bool ColumnClear(const GameState&, int32_t ya, int32_t yb, int32_t x, int32_t mode);
// Whether the first tile (x1, y1) and the second (x2, y2) link; rewrites the link record
// with the first path found in the fixed order of preference.
bool FindLink(GameState&, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

}  // namespace tavrel
