// Today's deal's best as stored: the date and the score, "20261217 1250".
#pragma once

#include <string>

#include "play/record_store.h"

namespace tavrel {

std::string DayBestText(const DayBest& best);
// None (date 0) for anything else: a hand-edited or broken value counts as no best.
DayBest ReadDayBestText(const std::string& text);

}  // namespace tavrel
