// The nine level rules that move the remaining tiles after every removed pair.
#pragma once

#include "game/state.h"

namespace tavrel {

// One pass of the current level's rule; changes nothing but Board and does not repaint.
void ShiftTiles(GameState&);

}  // namespace tavrel
