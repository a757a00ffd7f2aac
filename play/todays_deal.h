// Today's deal: for each difficulty and date, one deal number that every copy of the game finds
// alike, whose first board the solver has proven winnable.
#pragma once

#include <cstdint>

#include "play/deal_number.h"
#include "play/difficulty.h"

namespace tavrel {

// Deals from a seed made of the date and the difficulty until the first board is proven
// winnable; the number of the game whose first deal is that board. The search reads no clock:
// its bounds count the solver's positions, so that it ends alike everywhere.
DealNumber TodaysDeal(int32_t date, Difficulty difficulty);

}  // namespace tavrel
